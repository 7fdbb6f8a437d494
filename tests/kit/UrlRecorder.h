#pragma once
// Stands in for the browser, the mail program and the file manager: for its
// life, every address the program hands to the desktop (https, http,
// mailto, file, ftp) is recorded instead of opened, so nothing leaves the
// test.
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    UrlRecorder();
    ~UrlRecorder() override;

    // In the order they were opened.
    QList<QUrl> opened;
    // The same, as texts.
    QStringList addresses() const;

public slots:
    void open(const QUrl &url);
};

// A port on 127.0.0.1 on which nothing listens: a connection there is
// refused at once.
quint16 closedPort();
