// A shared control that includes the application folder above it: the
// folder rule check must refuse it.
#pragma once
#include "app/Doc.h"
