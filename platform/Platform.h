// The stand-in for the Windows and MFC services the program was written
// against, built on Qt. Nothing here knows of genealogy.
#pragma once
