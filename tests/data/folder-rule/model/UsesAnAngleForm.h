// A record that reaches the document of a later folder by the angle form
// and by a path relative to itself: the folder rule check must refuse both.
#pragma once
#include <app/Doc.h>
#include "../app/Doc.h"
