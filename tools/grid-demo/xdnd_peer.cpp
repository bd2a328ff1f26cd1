// Another program for drags between programs: a plain Qt window that
// prints what is dropped on it and, with --offer-text TEXT or --offer-file
// PATH, starts a drag of that text or file when the mouse is pressed and
// moved in it. Driven under Xvfb by tools/grid-demo/xdnd-check.sh.
#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

void print(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QString escaped(QString text)
{
    return text.replace(u'\t', QStringLiteral("\\t")).replace(u'\n', QStringLiteral("\\n"));
}

class Peer : public QWidget {
public:
    Peer(QString text, QString file) : m_text(std::move(text)), m_file(std::move(file))
    {
        setAcceptDrops(true);
        setWindowTitle(QStringLiteral("xdnd peer"));
        resize(300, 200);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override
    {
        if (event->mimeData()->hasText() || event->mimeData()->hasUrls())
            event->acceptProposedAction();
    }
    void dropEvent(QDropEvent *event) override
    {
        const QMimeData *data = event->mimeData();
        if (data->hasUrls()) {
            QStringList urls;
            for (const QUrl &url : data->urls())
                urls << url.toString();
            print(QStringLiteral("peer got urls: %1").arg(urls.join(u' ')));
        }
        // The plain text as the X selection carries it, whatever encoding
        // name the source gave it.
        QString text = data->text();
        for (const QString &format : data->formats())
            if (text.isEmpty() && format.startsWith(QLatin1String("text/plain")))
                text = QString::fromUtf8(data->data(format));
        if (data->hasText() || !text.isEmpty())
            print(QStringLiteral("peer got text: %1 (formats %2)").arg(escaped(text), data->formats().join(u' ')));
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    void mousePressEvent(QMouseEvent *event) override { m_press = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || (event->position().toPoint() - m_press).manhattanLength() < 4)
            return;
        if (m_text.isEmpty() && m_file.isEmpty())
            return;
        auto *data = new QMimeData;
        if (!m_file.isEmpty())
            data->setUrls({QUrl::fromLocalFile(m_file)});
        else
            data->setText(m_text);
        // On the heap and left to Qt: the target asks for the data after
        // exec has returned.
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        print(QStringLiteral("peer drag ended, action %1").arg(int(action)));
    }

private:
    QString m_text;
    QString m_file;
    QPoint m_press;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    const auto value = [&](const char *name) {
        const qsizetype at = args.indexOf(QString::fromLatin1(name));
        return at > 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    Peer peer(value("--offer-text"), value("--offer-file"));
    peer.show();
    print(QStringLiteral("peer ready"));
    return app.exec();
}
