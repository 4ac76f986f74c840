/*
 * Builds columns, a notes panel, a status text and row colouring for the grids of list windows.
 * The column helpers return plain values that can be chained, Colonna_picture refining what
 * Colonna_lista made. The filter and the delegate are owned by the list and the grid they serve.
 */
#include "lists/colonne_liste.h"

#include "lib/controlli/conversioni.h"
#include "lists/lista_base.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace vorn {

ui::GridColumn Colonna_lista(const char *campo, const char *didascalia, int larghezza, int tag, const char *chiave)
{
    ui::GridColumn c;
    c.field = QString::fromLatin1(campo);
    c.name = QStringLiteral("DBG_LIS") + c.field;
    c.caption = QString::fromUtf8(didascalia);
    c.width = larghezza;
    c.tag = tag;
    c.seekKey = QString::fromUtf8(chiave);
    return c;
}

ui::GridColumn Colonna_picture(ui::GridColumn c, const QString &picture, int decimali, bool strip)
{
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    // The picture settings are captured by value, since the column outlives this call.
    c.getText = [picture, decimali, strip](const QVariant &v) {
        return Formatta_picture(v.toDouble(), {.picture = picture, .decimali = decimali, .strip = strip});
    };
    return c;
}

QWidget *Pannello_note(QWidget *parent, const QString &etichetta, int altezza, QPlainTextEdit *&memo)
{
    auto *p = new QWidget(parent);
    p->setObjectName(QStringLiteral("PN_G_NOT"));
    auto *h = new QHBoxLayout(p);
    h->setContentsMargins(4, 2, 4, 2);
    h->addWidget(new QLabel(etichetta, p), 0, Qt::AlignTop);
    memo = new QPlainTextEdit(p);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFixedHeight(altezza);
    h->addWidget(memo, 1);
    // The caller shows the panel when needed; memo gives it access to the text box, which the
    // panel owns.
    p->hide();
    return p;
}

namespace {
class Filtro_stato : public QObject
{
public:
    Filtro_stato(Lista_base &lista, const QString &testo) : QObject(&lista), m_lista(lista), m_testo(testo) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // After the list's own steps, which may set their text once the
        // result has taken the focus.
        if (e->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [this] {
                if (m_lista.Risultato_visibile() && m_lista.DBG_SQL->hasFocus())
                    m_lista.Scrivi_stato(m_testo);
            });
        // The event is only observed and goes on to the grid.
        return QObject::eventFilter(o, e);
    }

private:
    Lista_base &m_lista;
    QString m_testo;
};
} // namespace

void Stato_risultato(Lista_base &lista, const QString &testo)
{
    // Each call adds another filter, so one call per list is enough.
    lista.DBG_SQL->installEventFilter(new Filtro_stato(lista, testo));
}

Delegato_righe::Delegato_righe(ui::DataGrid *griglia, std::function<bool(const QModelIndex &)> evidenzia, QColor colore)
    : Delegato_righe(griglia, [evidenzia = std::move(evidenzia), colore](const QModelIndex &i) {
          // The yes/no rule becomes a colour rule: an invalid colour means no background of its
          // own.
          return evidenzia && evidenzia(i) ? colore : QColor();
      })
{
}

Delegato_righe::Delegato_righe(ui::DataGrid *griglia, std::function<QColor(const QModelIndex &)> colore)
    : QStyledItemDelegate(griglia), m_griglia(griglia), m_colore(std::move(colore))
{
}

void Delegato_righe::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Leaves the current cell as the base prepared it, but only while the grid has focus;
    // otherwise it takes the row's colour.
    if (index == m_griglia->currentIndex() && m_griglia->hasFocus())
        return;
    if (const QColor c = m_colore ? m_colore(index) : QColor(); c.isValid())
        option->backgroundBrush = QBrush(c);
}

} // namespace vorn
