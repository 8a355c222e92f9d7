#pragma once

#include <QTranslator>

class QCoreApplication;

// Qt's own texts (file dialogs, standard buttons) in Swedish, from the
// catalog Qt was installed with. The catalog Debian ships for Swedish is
// older than Qt 6: it holds the standard buttons under the button box, not
// under the platform theme that Qt 6 asks, the menu of text boxes of several
// lines under the text control's earlier name, and misses a few file dialog
// texts, which are filled in here.
class SwedishQtTexts : public QTranslator {
public:
    // Loads the catalog; false when none is installed (the texts stay English).
    bool load_catalog();
    bool isEmpty() const override;
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override;

private:
    QTranslator catalog_;
};

// Loads the catalog and installs it in the application; false when there is none.
bool install_swedish_qt_texts(QCoreApplication& application, SwedishQtTexts& texts);
