/*
 * Builds the exchange forms' button bars and setting rows and routes their keys. Both Barra_scambi
 * overloads end in barraTastiScambi, which creates the buttons, lays them out and wires them.
 * Tasti_scambi stores a form's two actions, and inputKeyDown later hands them to
 * Tasti_form_scambi. Entering a field stores its text in m_entrata, which the exit handlers use,
 * so entry has to come before exit.
 */
#include "exchange/tasti_scambi.h"

#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "platform/ui/controls.h"
#include "platform/ui/field_column.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "selezioni/riga_modulo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <vector>

#include <algorithm>

namespace vorn {

namespace {

QWidget *barraTastiScambi(QWidget *form, const std::vector<Tasto_scambi> &tasti)
{
    auto *barra = new QWidget(form);
    barra->setObjectName(QStringLiteral("TB_TASTI"));
    auto *riga = new ui::ToolRowLayout(barra);
    // Each button is stored through pulsante first, as the later loops reach it there; pulsante
    // must not be null.
    for (const Tasto_scambi &t : tasti) {
        *t.pulsante = new ui::ToolButton(t.testo, barra, QString::fromLatin1(t.nome));
        if (!t.suggerimento.isEmpty())
            (*t.pulsante)->setToolTip(t.suggerimento);
    }
    for (const Tasto_scambi &t : tasti) {
        (*t.pulsante)->setFocusPolicy(Qt::NoFocus);
        riga->addWidget(*t.pulsante);
    }
    ui::markToolBar(barra);
    // An empty azione leaves its button unwired. form is the context object, so the connections
    // end when it is destroyed.
    for (const Tasto_scambi &t : tasti)
        if (t.azione)
            QObject::connect(*t.pulsante, &QToolButton::clicked, form, t.azione);
    return barra;
}

} // namespace

QWidget *Barra_scambi(QWidget *form, std::initializer_list<Tasto_scambi> tasti)
{
    return barraTastiScambi(form, std::vector<Tasto_scambi>(tasti));
}

QWidget *Barra_scambi(QWidget *form, const Conferma_scambi &c, std::initializer_list<Tasto_scambi> altri)
{
    std::vector<Tasto_scambi> tasti = {{c.exit, "TB_EXIT", QStringLiteral(" Uscita"), {}, [form] { form->close(); }},
                                       {c.pulizia, "TB_PULIZIA", QStringLiteral(" F4 - Pulizia"), {}, c.azzera},
                                       {c.conf, "TB_CONF", QStringLiteral(" F10 - Conferma"), {}, c.conferma}};
    // altri follow the three fixed buttons and keep the caller's order in the bar.
    tasti.insert(tasti.end(), altri.begin(), altri.end());
    return barraTastiScambi(form, tasti);
}

std::function<void(const QString &titolo, std::initializer_list<QWidget *> controlli)> Righe_scambi(QFormLayout *form)
{
    // The returned function keeps the bare form pointer, so it must not be called once the layout
    // is gone.
    return [form](const QString &titolo, std::initializer_list<QWidget *> controlli) {
        Riga_modulo(form, titolo, controlli);
    };
}

// scegli and azzera are called untested and must be set, since calling an empty std::function
// throws; an empty elimina or esci leaves Delete or Esc untaken.
bool Tasti_lista_scambi(QKeyEvent *e, const std::function<void()> &scegli, const std::function<void()> &elimina,
                        const std::function<void()> &esci, const std::function<void()> &azzera)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        scegli();
        return true;
    case Qt::Key_Delete:
        if (!elimina)
            return false;
        elimina();
        return true;
    case Qt::Key_Escape:
        if (!esci)
            return false;
        esci();
        return true;
    case Qt::Key_F4:
        azzera();
        return true;
    default:
        return Tasto_ignorato_griglia(e->key());
    }
}

bool Tasti_form_scambi(QKeyEvent *e, const std::function<void()> &azzera, const std::function<void()> &conferma)
{
    switch (e->key()) {
    case Qt::Key_F4:
        azzera();
        return true;
    case Qt::Key_F10:
        conferma();
        return true;
    default:
        return false;
    }
}

ui::GridColumn Colonna_scambi(const QString &griglia, const char *campo, const char *titolo, int larghezza, char tipo,
                              int banda)
{
    ui::GridColumn c = ui::fieldColumn(griglia, campo, titolo, larghezza, tipo);
    c.band = banda;
    c.checkColumn = tipo == 'L';
    return c;
}

void Form_campi_scambi::Tasti_scambi(std::function<void()> azzera, std::function<void()> conferma,
                                     std::initializer_list<QWidget *> passanti)
{
    m_azzera = std::move(azzera);
    m_conferma = std::move(conferma);
    m_passanti = passanti;
}

bool Form_campi_scambi::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // No key is taken until Tasti_scambi has given m_azzera, nor on a widget of m_passanti.
    if (!m_azzera || std::find(m_passanti.begin(), m_passanti.end(), w) != m_passanti.end())
        return false;
    return Tasti_form_scambi(e, m_azzera, m_conferma);
}

void Form_campi_scambi::enterEdit(QWidget *w)
{
    Entrata_campo_scambi(w, m_entrata);
}

void Form_scambi::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    Uscita_campo_data(w, m_entrata);
}

void Entrata_campo_scambi(QWidget *w, QString &entrata)
{
    Colora_campo(w, false);
    // Entering a widget that is no line edit leaves the previous text in entrata.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        entrata = e->text();
}

} // namespace vorn
