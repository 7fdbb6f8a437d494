#pragma once
// The addresses the About window shows and opens. They are the program's
// own: nothing read from outside ever reaches the browser or the mail
// program from here.
#include <QString>
#include <QUrl>

namespace AboutLinks {

// The maker's web site, as shown and opened.
QString makersSite();
// The author's mail address.
QString authorsMail();
// The web site of the toolkit the program is built with, opened by its logo.
QUrl buildToolSite();

// A new mail to `address` with `subject`, both percent-encoded as URL
// components.
QUrl mailTo(const QString &address, const QString &subject);

} // namespace AboutLinks
