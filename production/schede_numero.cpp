/*
 * Builds and checks the selection panel shared by two lists of cards, then reads the cards it
 * selects. The free functions create the fields and buttons in a Campi_schede and check them;
 * Lista_schede_numero inherits that structure and passes itself to them, so both work on the same
 * widgets. F10 and F9 on the panel, or the buttons, end in the derived TB_ELABORAClick, for which
 * Leggi_selezione gives the checked ranges and Leggi_schede runs the statement. Leggi_schede then
 * either finishes the run itself or hands it back for the grid.
 */
#include "production/schede_numero.h"

#include "lib/controlli/controlli.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace vorn {

Azioni_schede Pulsanti_stampa_schede(QWidget *form, ui::ToolButton *conf, Campi_schede &c, const QString &testo_stampa,
                                     const QString &testo_print, const std::function<void()> &fai_stampa,
                                     const std::function<void()> &fai_print)
{
    Azioni_schede a;
    auto *barra = qobject_cast<QToolBar *>(conf->parentWidget());
    // References into c: the buttons created through them are at once the form's TB_STAMPA and
    // TB_PRINT.
    ui::ToolButton *&stampa = c.TB_STAMPA, *&print = c.TB_PRINT;
    stampa = new ui::ToolButton(testo_stampa, barra, QStringLiteral("TB_STAMPA"));
    print = new ui::ToolButton(testo_print, barra, QStringLiteral("TB_PRINT"));
    // A widget placed on a QToolBar is shown and hidden through its QAction, so the action that
    // carries conf is searched for and kept with the two new ones.
    for (QAction *x : barra->actions())
        if (barra->widgetForAction(x) == conf)
            a.conf = x;
    a.stampa = barra->addWidget(stampa);
    a.print = barra->addWidget(print);
    QObject::connect(stampa, &QToolButton::clicked, form, fai_stampa);
    QObject::connect(print, &QToolButton::clicked, form, fai_print);
    return a;
}

ui::AlignEdit *Numero_schede(QWidget *pannello, QFormLayout *f, const char *nome, const char *titolo)
{
    auto *e = new ui::AlignEdit(pannello, QString::fromLatin1(nome));
    e->setMaxLength(6);
    f->addRow(QString::fromUtf8(titolo), e);
    return e;
}

void Crea_campi_schede(QWidget *pannello, QFormLayout *f, Campi_schede &c)
{
    const auto data = [pannello, f](const char *nome, const char *titolo) {
        auto *d = new ui::DateEdit(pannello, QString::fromLatin1(nome));
        f->addRow(QString::fromUtf8(titolo), d);
        return d;
    };
    c.ME_DATAELAB = data("ME_DATAELAB", "Data elaborazione");
    c.ME_DATAINI = data("ME_DATAINI", "Da data");
    c.ME_DATAFIN = data("ME_DATAFIN", "A data");
    c.AE_NUMEROINI = Numero_schede(pannello, f, "AE_NUMEROINI", "Da numero");
    c.AE_NUMEROFIN = Numero_schede(pannello, f, "AE_NUMEROFIN", "A numero");
    c.ED_SIGLA = new ui::CodeEdit(pannello, QStringLiteral("ED_SIGLA"), 3);
    f->addRow(QStringLiteral("Sigla"), c.ED_SIGLA);
}

bool Intervalli_schede(const Campi_schede &c, int &n1, int &n2)
{
    const QDate da = c.ME_DATAINI->date(), a = c.ME_DATAFIN->date();
    // An end date alone is accepted. A start date without a valid end, or with an earlier one, is
    // refused; equal dates pass.
    if (da.isValid() && (!a.isValid() || da > a)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        c.ME_DATAINI->setFocus();
        return false;
    }
    n1 = int(c.AE_NUMEROINI->value());
    n2 = int(c.AE_NUMEROFIN->value());
    // The numbers are compared before the empty ones get their limits: 0 and 0 become 1 and
    // 999999, 0 and 8 become 1 and 8, but 5 with an empty end is 8's opposite case, 0 < 5, and is
    // refused.
    if (n2 < n1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
        c.AE_NUMEROINI->setFocus();
        return false;
    }
    if (n1 == 0)
        n1 = 1;
    if (n2 == 0)
        n2 = 999999;
    return true;
}

bool Tasti_schede(QKeyEvent *e, bool pannello, const std::function<void(bool)> &esegui)
{
    if (e->key() != Qt::Key_F9 && e->key() != Qt::Key_F10)
        return false;
    // The argument of esegui is true for F9, the print, and false for F10. With the panel hidden
    // the key is still reported as taken, so it starts nothing and goes no further.
    if (pannello)
        esegui(e->key() == Qt::Key_F9);
    return true;
}

Lista_schede_numero::Lista_schede_numero(QWidget *owner, const QString &nome_form, const QString &titolo,
                                         const QString &testo_conf, const QString &testo_stampa,
                                         const QString &testo_print)
    : Stampa_selezione(owner, nome_form, titolo)
{
    TB_CONF->setText(testo_conf);
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    m_azioni = Pulsanti_stampa_schede(
        this, TB_CONF, *this, testo_stampa, testo_print, [this] { TB_ELABORAClick(true); },
        [this] { TB_PRINTClick(); });
    m_pannello = new QWidget(this);
    m_pannello->setObjectName(QStringLiteral("PN_INPUT"));
    m_campi = new QFormLayout(m_pannello);
    Corpo()->addWidget(m_pannello);
    Crea_campi_schede(m_pannello, m_campi, *this);
}

Lista_schede_numero::~Lista_schede_numero() = default;

bool Data_lista_schede(QWidget *w)
{
    auto *d = dynamic_cast<ui::DateEdit *>(w);
    if (!d)
        return true;
    const QString c = Completa_data(d->dateText());
    // An empty date passes and is written back as completed; the check applies to a typed one.
    if (!d->isEmptyDate() && !Controllo_data(c, true, false)) {
        d->setDateText(QStringLiteral("  .  .    "));
        d->setFocus();
        return false;
    }
    d->setDateText(c);
    return true;
}

void Lista_schede_numero::enterEdit(QWidget *w)
{
    Colora_campo(w, false);
}

void Lista_schede_numero::exitEdit(QWidget *w)
{
    Colora_campo(w, true);
    if (Data_lista_schede(w))
        Campo_lasciato(w);
}

bool Lista_schede_numero::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The two keys are tried before the base class sees them; the other keys go on to it.
    if (Tasti_schede(e, m_pannello->isVisible(), [this](bool stampa) { TB_ELABORAClick(stampa); }))
        return true;
    return Stampa_selezione::inputKeyDown(w, e);
}

void Lista_schede_numero::Pulsanti_pannello()
{
    m_azioni.conf->setVisible(true);
    m_azioni.stampa->setVisible(true);
    m_azioni.print->setVisible(false);
}

void Lista_schede_numero::Pulsanti_griglia()
{
    m_azioni.conf->setVisible(false);
    m_azioni.stampa->setVisible(false);
    m_azioni.print->setVisible(true);
    m_pannello->hide();
}

void Lista_schede_numero::Mostra_print(bool si)
{
    m_azioni.print->setVisible(si);
}

bool Lista_schede_numero::Leggi_selezione(Selezione_schede &s) const
{
    if (!Intervalli_schede(*this, s.n1, s.n2))
        return false;
    s.da = ME_DATAINI->date();
    const QDate a = ME_DATAFIN->date();
    // An open end becomes a far date, so the statement can use a closed range. The start has no
    // such replacement: da may be an invalid QDate, which the member has to handle.
    s.fine = a.isValid() ? a : QDate(2099, 12, 31);
    s.sigla = ED_SIGLA->text().trimmed().toUpper();
    return true;
}

std::optional<bool> Lista_schede_numero::Leggi_schede(const QString &sql, const Parametri_sql &p, SqlRowSet &righe,
                                                      bool stampa)
{
    righe.clear();
    QString errore;
    {
        // The hourglass belongs to this block and is gone before the print or the grid begins.
        ui::BusyCursor clessidra;
        if (!Interroga(sql, p, righe, errore)) {
            SB_INFO->setSimpleText({});
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
            Pulizia();
            return false;
        }
    }
    SB_INFO->setSimpleText({});
    if (righe.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Schede inesistenti con le selezioni impostate."));
        Pulizia();
        return false;
    }
    // Printing ends the run: the panel is cleared whether the print succeeded or not, and its
    // result is returned. Without it the empty optional tells the member that righe is filled and
    // the grid is its own task.
    if (stampa) {
        const bool ok = Esegui_stampa();
        Pulizia();
        return ok;
    }
    ui::DataGrid::setGroupPanelHint(
        QStringLiteral("Trascinare quì le colonne con la freccia per raggruppare le schede"));
    return std::nullopt;
}

} // namespace vorn
