// A plain Qt window that takes any drop: it shows the formats and the text
// the drop carried and prints the text to standard output, so that a drag
// from another program can be checked by eye or by a script.
//   drop_target [--out FILE]   also writes the text of each drop to FILE
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

#include <cstdio>

namespace {

class DropWindow : public QWidget {
public:
    explicit DropWindow(QString OutFile) : m_outFile(std::move(OutFile))
    {
        setWindowTitle(QStringLiteral("Drop target"));
        setAcceptDrops(true);
        auto *layout = new QVBoxLayout(this);
        m_formats = new QLabel(QStringLiteral("Drop something here"), this);
        m_text = new QLabel(this);
        m_text->setTextFormat(Qt::PlainText);
        m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(m_formats);
        layout->addWidget(m_text, 1);
        resize(360, 240);
    }

protected:
    void dragEnterEvent(QDragEnterEvent *event) override { event->acceptProposedAction(); }
    void dragMoveEvent(QDragMoveEvent *event) override { event->acceptProposedAction(); }
    void dropEvent(QDropEvent *event) override
    {
        const QMimeData *data = event->mimeData();
        const QString text = data->text();
        m_formats->setText(QStringLiteral("Formats: ") + data->formats().join(QStringLiteral(", ")));
        m_text->setText(text);
        std::printf("%s\n", qPrintable(text));
        std::fflush(stdout);
        if (!m_outFile.isEmpty()) {
            QFile out(m_outFile);
            if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                out.write(text.toUtf8());
        }
        event->acceptProposedAction();
    }

private:
    QString m_outFile;
    QLabel *m_formats = nullptr;
    QLabel *m_text = nullptr;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--out"));
    DropWindow window(at >= 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString());
    window.show();
    return app.exec();
}
