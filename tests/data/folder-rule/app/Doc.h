// The document of the fixture tree; it may include the folders below it.
#pragma once
#include "model/UsesTheDocument.h"
#include <QWidget>
