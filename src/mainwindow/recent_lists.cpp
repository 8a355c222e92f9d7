/*
 * Keeps a string of four-character codes, most recent last. A repeated code moves to the end, and
 * only the last recent_code_limit codes are kept.
 */
#include "mainwindow/recent_lists.h"

#include "model/text_rules.h"

namespace {
constexpr int code_length = 4;
}

void add_recent_code(QString& codes, const QString& code) {
    for (qsizetype at = 0; at + code_length <= codes.size(); at += code_length) {
        if (QStringView(codes).mid(at, code_length) == code) {
            codes.remove(at, code_length);
            break;
        }
    }
    codes += code;
    codes = codes.right(recent_code_limit * code_length);
}

int recent_code_entry(const QString& codes, int k) {
    return static_cast<int>(numeric_value(codes.mid(k * code_length, 3)));
}
