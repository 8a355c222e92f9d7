/*
 * Joins a caption's word broken at "- " when the joined text fits the width, otherwise breaks the
 * line after the hyphen.
 */
#include "platform/caption_fit.h"

QString fit_broken_word(const QString& caption, int width, const std::function<int(const QString&)>& width_of) {
    const qsizetype hyphen = caption.indexOf(QLatin1String("- "));
    // A caption with no "- ", or one starting with it, comes back unchanged.
    if (hyphen <= 0) return caption;
    const QString joined = caption.left(hyphen) + caption.mid(hyphen + 2);
    if (width_of(joined) <= width) return joined;
    return caption.left(hyphen + 1) + u'\n' + caption.mid(hyphen + 2);
}
