// A test of the records that includes the document of a later folder: the
// folder rule check must refuse it.
#include "app/Doc.h"
