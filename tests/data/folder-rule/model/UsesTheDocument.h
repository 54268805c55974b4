// A record that includes the document of a later folder: the folder rule
// check must refuse it.
#pragma once
#include "app/Doc.h"
