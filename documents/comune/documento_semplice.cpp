/*
 * Sets up a simple document frame and gives derived forms the pieces of its header: captioned
 * boxes, edits, dates and lookup buttons. The builders add their rows to the layout in m_modulo,
 * which the constructor creates and Gruppo replaces, so the order of the calls decides where a
 * field lands. Object names matter afterwards, since Pulisci_testata and Invio_dal_codice find
 * edits and columns by them.
 */
#include "documents/comune/documento_semplice.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/orologio.h"

#include "lib/controlli/orologio.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace vorn {

DocumentoSemplice::DocumentoSemplice(QWidget *owner, const QString &nome, const QString &titolo,
                                     const QString &conferma, const QString &elimina, const QString &nuovo)
    : DocumentForm(owner, nome, titolo)
{
    TB_CONF->setText(conferma);
    TB_ELIMINA->setText(elimina);
    TB_PULIZIA->setText(nuovo);
    TB_EXIT->setText(QStringLiteral(" Uscita"));
    for (QWidget *w :
         {static_cast<QWidget *>(TB_PREV), static_cast<QWidget *>(TB_NEXT), static_cast<QWidget *>(TB_TOTALE)})
        w->setVisible(false);
    Domanda_uscita_attiva = false;
    m_modulo = new QFormLayout;
    Pagina_dati()->addLayout(m_modulo);
}

// The stored function keeps codice and quantita as bare pointers, so the texts must live as long
// as it does, as string literals do. A column's name is the grid's name plus the field: grid GR
// and field COD give GRCOD.
void DocumentoSemplice::Invio_dal_codice(ui::WorkGrid *griglia, std::function<Tabella &()> buffer, const char *codice,
                                         const char *quantita)
{
    griglia->nextColumn = [griglia, buffer = std::move(buffer), codice, quantita](uint32_t r, int colonna) {
        const QString nome = griglia->objectName();
        if (colonna != griglia->columnByName(nome + QLatin1String(codice)))
            return -1;
        Tabella &b = buffer();
        // The buffer must stand on line r before its code is read; a position past the last line
        // or a blank code gives -1.
        b.Go(r);
        return !b.Eof() && !b.GetTrimString(codice).isEmpty() ? griglia->columnByName(nome + QLatin1String(quantita))
                                                              : -1;
    };
}

void DocumentoSemplice::Giro_campi(QWidget *ultimo, QWidget *primo)
{
    m_ultimo_campo = ultimo;
    m_primo_campo = primo;
}

bool DocumentoSemplice::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Keypad Enter carries KeypadModifier, which is masked out here; Enter with Shift or Ctrl goes
    // to the frame's own handling.
    const bool invio = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                       (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (invio && w && w == m_ultimo_campo && m_primo_campo) {
        DocumentForm::inputKeyDown(w, e); // the field's exit runs as after any Enter
        // Set after the frame's handling, so that this focus wins over a move made there.
        m_primo_campo->setFocus(Qt::TabFocusReason);
        return true;
    }
    return DocumentForm::inputKeyDown(w, e);
}

QGroupBox *DocumentoSemplice::Gruppo(const char *nome, const QString &titolo)
{
    auto *g = new QGroupBox(titolo, TS_DATI);
    g->setObjectName(QString::fromLatin1(nome));
    m_modulo = new QFormLayout(g);
    Pagina_dati()->addWidget(g);
    return g;
}

ui::AlignEdit *DocumentoSemplice::Campo_numero(const char *nome, const char *titolo, int lunghezza)
{
    auto *e = new ui::AlignEdit(TS_DATI, QString::fromLatin1(nome));
    e->setMaxLength(lunghezza);
    // Without a caption the edit has its parent but no place in the layout; the caller has to put
    // it there.
    if (titolo)
        m_modulo->addRow(QString::fromUtf8(titolo), e);
    return e;
}

QToolButton *DocumentoSemplice::Pulsante_ricerca(const char *nome, const char *suggerimento)
{
    auto *b = new QToolButton(TS_DATI);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    b->setToolTip(QString::fromUtf8(suggerimento));
    b->setFocusPolicy(Qt::NoFocus);
    m_modulo->addRow(QString(), b);
    return b;
}

ui::DateEdit *DocumentoSemplice::Campo_data(const char *nome, const char *titolo)
{
    return Riga_data(m_modulo, TS_DATI, nome, titolo);
}

void DocumentoSemplice::Pulisci_testata()
{
    for (QLineEdit *e : TS_DATI->findChildren<QLineEdit *>()) {
        // The cast is unchecked: an edit whose name starts with ME_ has to be a ui::DateEdit.
        // Edits with other prefixes keep their text.
        if (e->objectName().startsWith(u"ME_"))
            static_cast<ui::DateEdit *>(e)->setDate({});
        else if (e->objectName().startsWith(u"AE_") || e->objectName().startsWith(u"ED_"))
            e->clear();
    }
}

// Header fields other than the date are left as they are; emptying them is the work of
// Pulisci_testata.
void DocumentoSemplice::Nuovo_documento(const QString &stato, const QString &stato_righe, ui::DateEdit *data,
                                        ui::WorkGrid *griglia, Tabella &buffer)
{
    SB_INFO->setPanelText(0, stato);
    SB_INFO->setPanelText(1, stato_righe);
    data->setDate(Oggi());
    TB_ELIMINA->setVisible(false);
    TB_CONF->setVisible(true);
    TB_CONF->setEnabled(true);
    TB_TASTI->setEnabled(true);
    griglia->attachTable(&buffer);
}

bool DocumentoSemplice::Data_lasciata(QWidget *w)
{
    auto *de = dynamic_cast<ui::DateEdit *>(w);
    if (!de)
        return true;
    if (!Completa_data_digitata(de)) {
        de->setFocus();
        return false;
    }
    return true;
}

} // namespace vorn
