// The RTF reader, as it reads the manual: the input is a whole file. Any
// input must end without a fault, and a document that reads once reads the
// same again, also into a document that held another one.
#include "platform/rtf_reader.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <cstdio>
#include <cstdlib>

namespace {

// Each fragment's text and format, block by block.
bool same_document(const QTextDocument& a, const QTextDocument& b) {
    if (a.toPlainText() != b.toPlainText() || a.blockCount() != b.blockCount()) return false;
    for (QTextBlock x = a.begin(), y = b.begin(); x.isValid() && y.isValid(); x = x.next(), y = y.next()) {
        QTextBlock::iterator i = x.begin();
        QTextBlock::iterator j = y.begin();
        for (; !i.atEnd() && !j.atEnd(); ++i, ++j) {
            const QTextFragment f = i.fragment();
            const QTextFragment g = j.fragment();
            if (f.text() != g.text() || f.charFormat() != g.charFormat()) return false;
        }
        if (i.atEnd() != j.atEnd()) return false;
    }
    return true;
}

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "rtf: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "planora-fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument first;
    const bool read = read_rtf(bytes, first);
    if (!read && !first.isEmpty()) fault("a file that did not read left text behind");

    QTextDocument again;
    again.setPlainText(QStringLiteral("a document read before\nwith two paragraphs"));
    if (read_rtf(bytes, again) != read) fault("the same file read once and not again");
    if (read && !same_document(first, again)) fault("the same file read into two different documents");
    return 0;
}
