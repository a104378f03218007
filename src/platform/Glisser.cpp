#include "platform/Glisser.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace {

const QString TypeGlisser = QStringLiteral("application/x-pelmaradine-glisser");
const QString TypeSource = QStringLiteral("application/x-pelmaradine-source");
QPointer<QWidget> g_source;
int g_numero = 0;

// Runs the drag, built on the heap as a child of its source. The source may
// be deleted while the drag runs (the window rebuilt, closed) and take the
// drag with it: the drag then ends as dropped nowhere. Else the drag is
// deleted here.
void executer(QDrag* drag, Qt::DropActions actions)
{
    const QPointer<QDrag> d(drag);
    d->exec(actions, Qt::MoveAction);
    g_source = nullptr;
    delete d.data();
}

} // namespace

void Glisser(QWidget* source, const QPixmap& icone)
{
    if (!source)
        return;
    auto* drag = new QDrag(source);
    drag->setMimeData(DonneesGlisser(source));
    if (!icone.isNull())
        drag->setPixmap(icone);
    executer(drag, Qt::MoveAction | Qt::CopyAction);
}

void Glisser(QWidget* source, const QCursor& permis, const QCursor& interdit)
{
    if (!source)
        return;
    auto* drag = new QDrag(source);
    drag->setMimeData(DonneesGlisser(source));
    drag->setDragCursor(permis.pixmap(), Qt::MoveAction);
    drag->setDragCursor(interdit.pixmap(), Qt::LinkAction);
    drag->setDragCursor(interdit.pixmap(), Qt::IgnoreAction);
    executer(drag, Qt::MoveAction | Qt::LinkAction);
}

QMimeData* DonneesGlisser(QWidget* source)
{
    ++g_numero;
    g_source = source;
    auto* donnees = new QMimeData;
    donnees->setData(TypeGlisser, QByteArray::number(g_numero));
    donnees->setData(TypeSource, source->objectName().toUtf8());
    return donnees;
}

QWidget* SourceGlisser(const QMimeData* donnees)
{
    if (!donnees || !donnees->hasFormat(TypeGlisser))
        return nullptr;
    return g_source.data();
}

QString NomSourceGlisser(const QMimeData* donnees)
{
    if (!SourceGlisser(donnees))
        return QString();
    return QString::fromUtf8(donnees->data(TypeSource));
}

int NumeroGlissement()
{
    return g_numero;
}
