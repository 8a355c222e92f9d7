#pragma once

#include <QString>

// A note cut around the first e-mail or web address in it, for pages that
// show the address as a link: the text before the address, the address, the
// text after it, and the address as an HTML anchor.
struct HtmlLink {
    QString split_first;  // the text before the address (the whole text when it has none)
    QString split_rest;   // the text after it
    QString link_text;    // the address as written; a web address without its "http://"
    QString link_anchor;  // the HTML anchor around link_text, escaped for the page
    QString link_target;  // "mailto:" and the address, or the web address with its "http://"
};

// Finds the first e-mail address ("@") or web address ("http://"), whichever
// comes first, and cuts the text around the word that holds it. The word ends
// at a blank or comma; a final ".", ",", ";", ":", "!", "?" or unmatched ")"
// belongs to the text after it.
HtmlLink make_html_link(const QString& text);
