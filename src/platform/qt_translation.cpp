/*
 * SwedishQtTexts is a translator that answers Qt's text lookups from a Swedish catalog loaded into
 * an inner QTranslator. Where that catalog has no answer it retries under an older context name,
 * then looks in a small built-in table. load_catalog has to succeed before installation, and
 * install_swedish_qt_texts does both in that order.
 */
#include "platform/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <array>
#include <cstring>

namespace {

// One built-in text, found only when both context and source match exactly.
struct Text {
    const char* context;
    const char* source;
    const char* swedish;
};

// The file dialog's texts that the installed catalog lacks.
constexpr std::array<Text, 11> missing_texts{{
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "&Choose", "&Välj"},
    {"QFileDialog", "&New Folder", "&Ny mapp"},
    {"QFileDialog", "Show ", "Visa "},
    {"QFileDialog", "Recent Places", "Senaste platser"},
    {"QFileDialog", "Delete", "Ta bort"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Vill du verkligen ta bort \"%1\"?"},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QAbstractFileIconProvider", "Folder", "Mapp"},
    {"QAbstractFileIconProvider", "File", "Fil"},
    {"QAbstractFileIconProvider", "%1 File", "%1-fil"},
}};

}  // namespace

bool SwedishQtTexts::load_catalog() {
    // QTranslator::load with a locale tries names such as "qtbase_sv_SE" and then "qtbase_sv" in
    // Qt's installed translations folder.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    // Newer Qt splits its texts by module; the older catalog holds them all in "qt".
    return catalog_.load(swedish, QStringLiteral("qtbase"), QStringLiteral("_"), folder) ||
           catalog_.load(swedish, QStringLiteral("qt"), QStringLiteral("_"), folder);
}

// Empty exactly when the inner catalog is, so the built-in table alone never makes this translator
// count as loaded.
bool SwedishQtTexts::isEmpty() const { return catalog_.isEmpty(); }

QString SwedishQtTexts::translate(const char* context, const char* source, const char* disambiguation,
                                  int n) const {
    QString text = catalog_.translate(context, source, disambiguation, n);
    if (!text.isEmpty()) return text;
    // The older catalog keeps these texts under the names their classes had before.
    if (std::strcmp(context, "QPlatformTheme") == 0)
        text = catalog_.translate("QDialogButtonBox", source, disambiguation, n);
    else if (std::strcmp(context, "QWidgetTextControl") == 0)
        text = catalog_.translate("QTextControl", source, disambiguation, n);
    if (!text.isEmpty()) return text;
    // The table is checked only after both catalog lookups fail. The comparison is exact, so "&"
    // and trailing blanks must match; disambiguation and n play no part here.
    for (const Text& t : missing_texts)
        if (std::strcmp(context, t.context) == 0 && std::strcmp(source, t.source) == 0)
            return QString::fromUtf8(t.swedish);
    // An empty result tells Qt there is no translation, so the English source text is shown.
    return {};
}

bool install_swedish_qt_texts(QCoreApplication& application, SwedishQtTexts& texts) {
    // Short-circuits, so nothing is installed when no catalog was found.
    return texts.load_catalog() && application.installTranslator(&texts);
}
