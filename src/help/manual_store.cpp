#include "help/manual_store.h"

#include "platform/rtf_reader.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTextCursor>

QString find_manual(const QStringList& folders) {
    for (const QString& folder : folders) {
        const QString path = resolve_path_case(QDir(folder).filePath(QString::fromUtf16(manual_file_name)));
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

bool ManualStore::load(const QString& path) {
    looked_up_ = true;
    path_ = path.isEmpty() ? QString() : resolve_path_case(path);
    const QFileInfo file(path_);
    if (path_.isEmpty() || !file.exists()) {
        problem_ = ManualProblem::Missing;
        document_.clear();
    } else if (read_rtf_file(path_, document_)) {
        problem_ = ManualProblem::None;
    } else {
        // The reader only fails: a file it could not open is told apart from
        // one that does not hold whole rich text.
        problem_ = file.isFile() && file.isReadable() ? ManualProblem::Damaged : ManualProblem::Unreadable;
    }
    plain_text_ = loaded() ? document_.toPlainText() : QString();
    if (loaded()) {
        help_index_count = fill_help_index(help_index);
    } else {
        help_index = {};
        help_index_count = 0;
    }
    return loaded();
}

int find_anchor(const QString& text, const QString& anchor, int start) {
    if (start < 0 || start > text.size()) return -1;
    QString wanted = anchor;
    wanted.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return static_cast<int>(text.indexOf(wanted, start));
}

QTextDocumentFragment ManualStore::fragment(const ManualSection& section) const {
    // A cursor needs a document it could change; reading a selection changes nothing.
    QTextCursor cursor(const_cast<QTextDocument*>(&document_));
    cursor.setPosition(section.start);
    cursor.setPosition(section.start + section.length, QTextCursor::KeepAnchor);
    return cursor.selection();
}
