#pragma once
// The program's own addresses, which the About window and the help box
// show and open: nothing read from outside ever reaches the browser or the
// mail program from here.
#include <QString>
#include <QUrl>

namespace AboutLinks {

// The maker's web site, as shown and opened.
QString makersSite();
// The author's mail address.
QString authorsMail();
// The maker's page of questions and answers, which the help box offers.
QUrl faqPage();
// The web site of the toolkit the program is built with, opened by its logo.
QUrl buildToolSite();

// A new mail to `address` with `subject`, both percent-encoded as URL
// components.
QUrl mailTo(const QString &address, const QString &subject);

} // namespace AboutLinks
