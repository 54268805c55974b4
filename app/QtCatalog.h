// The program's own Swedish catalog for Qt's windows: the file and print
// dialogs, the print preview, the context menus of text fields and the
// standard buttons. It holds what the Swedish catalogs that come with Qt
// lack or get wrong, and is asked before them.
#pragma once

#include <QTranslator>

namespace Tolvhus {

class CQtCatalog : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace Tolvhus
