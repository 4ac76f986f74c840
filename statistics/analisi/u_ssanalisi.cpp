/*
 * Runs the selection form of the purchase and sales analysis, from the choice of period, job and
 * summaries to the printed report. Controlli checks the entries and keeps the dates and the answer
 * on the accounting code in members; Elabora then passes them with the boxes to the calculation,
 * which works on the form's work tables. Etichette and Prepara_stampa read the same members and
 * boxes afterwards to word the heading and to show or hide the subreports. The box numbers are the
 * thread through it all: they index RB_V and RB_A in the constructor, the checks, the options and
 * the print.
 */
#include "statistics/analisi/u_ssanalisi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "platform/report/report.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QApplication>

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_SSANALISI *FM_SSANALISI = nullptr;

namespace {

// The rows of "SELEZIONE REPORT": caption, sales box, purchase box.
struct Voce_report
{
    const char *titolo;
    int vendite, acquisti; // box numbers, 0 none
};
// The order here is the order on screen, while the numbers index RB_V and RB_A and name the boxes:
// the third row makes RB_V14 and, with its 0, nothing under purchases. Sales numbers must stay
// within 14 and purchase numbers within 13, the last index of each array.
const Voce_report kVoci[] = {{"RIEPILOGO DOCUMENTI", 1, 1},
                             {"RIEPILOGO PER CODICE CONTABILE", 2, 0},
                             {"RIEPILOGO PER COMMESSA", 14, 0},
                             {"RIEPILOGO PER QTA'", 3, 3},
                             {"RIEPILOGO PER TIPO PRODOTTO", 4, 4},
                             {"RIEPILOGO PER STATUS", 5, 5},
                             {"RIEPILOGO PER STATUS A", 6, 6},
                             {"RIEPILOGO PER STATUS B", 7, 7},
                             {"RIEPILOGO PER STATUS C", 8, 8},
                             {"RIEPILOGO PER STATUS D", 9, 9},
                             {"RIEPILOGO PER MEZZI", 10, 10},
                             {"RIEPILOGO PER MEZZI E TELAI", 11, 11},
                             {"RIEPILOGO PER CODICI IVA E TIPOLOGIA MEZZO", 12, 12},
                             {"RIEPILOGO PER CODICI VARI", 13, 13}};

Configurazione_analisi Configurazione()
{
    Configurazione_analisi c;
    c.form = {.nome = QStringLiteral("FM_SSANALISI"),
              .titolo = QStringLiteral(" Analisi Acquisti e Vendite"),
              .esegui = QStringLiteral(" F10 - Conferma"),
              .pannelli = false};
    c.lista.modello = QStringLiteral("Movimenti - Analisi acquisti e vendite.RTM");
    c.lista.personale = false;
    // Read once at show; printed and designed as loaded.
    c.lista.caricamento = Lista_stampa::Caricamento_modello::Una_volta;
    c.lista.margini = true;
    // The designer is left open beside the selection, which stays.
    c.lista.designer_aperto = true;
    c.lista.designer_azzera = false;
    c.lista.interno = &TFM_SSANALISI::Layout_interno;
    // Elabora asks for these archives by name, and the job lookup uses DESCCOM, so a name added
    // there has to be added here as well.
    c.archivi = {QStringLiteral("ARTICOLI"), QStringLiteral("ARTVAR"),   QStringLiteral("CAUSAMAG"),
                 QStringLiteral("DESCCOM"),  QStringLiteral("FATMOV"),   QStringLiteral("FATTURE"),
                 QStringLiteral("MEZZI"),    QStringLiteral("MEZZITEL"), QStringLiteral("MOVDET"),
                 QStringLiteral("MOVMAG"),   QStringLiteral("OFFICINA"), QStringLiteral("PIACON"),
                 QStringLiteral("RICEVUTE"), QStringLiteral("RICMOV"),   QStringLiteral("TAB_AGG"),
                 QStringLiteral("TAB_CLS"),  QStringLiteral("TAB_CON"),  QStringLiteral("TAB_IVA"),
                 QStringLiteral("TAB_MAG"),  QStringLiteral("TIPOPROD"), QStringLiteral("TIPOSTMA")};
    c.lavoro = Tabelle_analisi_acquisti_vendite();
    return c;
}

} // namespace

TFM_SSANALISI::TFM_SSANALISI(QWidget *owner) : Analisi_costi(owner, Configurazione(), QStringLiteral("_XARTSCO"))
{
    Campi_periodo_costo();
    AE_COMMESSA = Numero("AE_COMMESSA", 7);
    BTR_COMMESSA = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_COMMESSA"));
    BTR_COMMESSA->setText(QStringLiteral("..."));
    BTR_COMMESSA->setToolTip(QStringLiteral("Ricerca la commessa"));
    // A click on the button leaves the focus where it was, so opening the list does not by itself
    // make the user leave AE_COMMESSA and set off the check on leaving it.
    BTR_COMMESSA->setFocusPolicy(Qt::NoFocus);
    QObject::connect(BTR_COMMESSA, &QToolButton::clicked, this, [this] { BTR_COMMESSAClick(); });
    LB_D_COMMESSA = Descrizione("LB_D_COMMESSA");
    // Reserves the width of about twenty capital W (half of forty), whatever description is shown.
    LB_D_COMMESSA->setMinimumWidth(fontMetrics().horizontalAdvance(QString(40, u'W')) / 2);
    Riga(QStringLiteral("Commessa"), {AE_COMMESSA, BTR_COMMESSA, LB_D_COMMESSA});
    CB_SELDATA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SELDATA"));
    CB_SELDATA->addItems({QStringLiteral("per Data registrazione"), QStringLiteral("per Data competenza")});
    Riga(QStringLiteral("Costi commessa"), {CB_SELDATA});

    // The summaries to print: a row each, sales and purchases side by side.
    auto *report = new QGroupBox(QStringLiteral("SELEZIONE REPORT"), dxTS_DATI);
    report->setObjectName(QStringLiteral("GB_REPORT"));
    auto *griglia = new QGridLayout(report);
    griglia->setContentsMargins(6, 4, 6, 4);
    griglia->setVerticalSpacing(1);
    griglia->addWidget(new QLabel(QStringLiteral("VENDITE"), report), 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("ACQUISTI"), report), 0, 2);
    int riga = 1;
    // A box is created only for a number other than 0; the other entries of the arrays stay null,
    // which is why the loops over them test the pointer first. Rows start from 1 because row 0
    // holds the two column captions.
    for (const Voce_report &v : kVoci) {
        griglia->addWidget(new QLabel(QString::fromLatin1(v.titolo), report), riga, 0);
        if (v.vendite) {
            RB_V[size_t(v.vendite)] = new ui::CheckBox(QString(), report, QStringLiteral("RB_V%1").arg(v.vendite));
            griglia->addWidget(RB_V[size_t(v.vendite)], riga, 1, Qt::AlignHCenter);
        }
        if (v.acquisti) {
            RB_A[size_t(v.acquisti)] = new ui::CheckBox(QString(), report, QStringLiteral("RB_A%1").arg(v.acquisti));
            griglia->addWidget(RB_A[size_t(v.acquisti)], riga, 2, Qt::AlignHCenter);
        }
        ++riga;
    }
    Riga(QString(), {report});

    resize(560, 640);
}

TFM_SSANALISI::~TFM_SSANALISI() = default;

bool TFM_SSANALISI::Costi_commessa_disponibili() const
{
    // Both tests are needed: the pointer is null when COMMESSE.DBF was not found, and it is set
    // but may not be open when the opening failed.
    return m_commesse && m_commesse->IsOpen();
}

bool TFM_SSANALISI::formShow()
{
    if (!Analisi_base::formShow())
        return false;
    // The job-cost movements are optional: kept outside the program.
    const QString cartella = Cerca_cartella_file(QStringLiteral("COMMESSE.DBF"));
    // A file that is not found is accepted and leaves m_commesse null; one that is found but
    // cannot be opened stops the form from showing.
    if (!cartella.isEmpty()) {
        m_commesse = std::make_unique<Tabella>(QStringLiteral("COMMESSE"));
        if (!Apri_file_tabella(*m_commesse, false, QStringLiteral("COMMESSE.DBF"), QStringLiteral("KEYCOMME.NTX"),
                               cartella, true))
            return false;
    }
    return true;
}

QWidget *TFM_SSANALISI::Primo_campo() const
{
    return ME_DATAELAB;
}

void TFM_SSANALISI::Azzera_variabili()
{
    Analisi_costi::Azzera_variabili();
    // RB_V[0], RB_A[0] and RB_A[2] have no box, hence the null test in both loops.
    for (auto *c : RB_V)
        if (c)
            c->setChecked(false);
    for (auto *c : RB_A)
        if (c)
            c->setChecked(false);
    // The document summaries are ticked and greyed, so the user cannot drop them. This has to
    // follow the two loops, which would clear the ticks again.
    for (auto *c : {RB_V[1], RB_A[1]}) {
        c->setChecked(true);
        c->setEnabled(false);
    }
    CB_COSTO->setCurrentIndex(0);
    CB_SELDATA->setCurrentIndex(0);
    Periodo_esercizio(ME_DATAINI, ME_DATAFIN);
    ME_DATAELAB->setFocus();
}

// Acts only when the job number was really changed. Zero or an empty field clears the description,
// a number on file fills it in, and an unknown number opens the list of jobs.
void TFM_SSANALISI::Uscita_campo(QWidget *w, bool cambiato)
{
    if (w != AE_COMMESSA || !cambiato)
        return;
    const int n = int(Stringa_in_numero(AE_COMMESSA->text()));
    if (n == 0) {
        LB_D_COMMESSA->clear();
        return;
    }
    Tabella &dc = Archivio(QStringLiteral("DESCCOM"));
    dc.Refresh();
    dc.SetOrder(1);
    // The key is the number right-aligned on seven characters, as in the STR(°,7) index: "12" is
    // sought as five spaces and "12". The second test makes sure that the record reached really
    // carries that number.
    if (dc.Seek(AE_COMMESSA->text().trimmed().rightJustified(7)) && dc.GetInteger("COMMESSA") == n)
        LB_D_COMMESSA->setText(dc.GetTrimString("DESCRIZION"));
    else
        BTR_COMMESSAClick();
}

void TFM_SSANALISI::BTR_COMMESSAClick()
{
    Tabella &dc = Archivio(QStringLiteral("DESCCOM"));
    dc.Refresh();
    dc.SetOrder(1);
    // The soft seek stops at the next higher number when the typed one is missing, so the list
    // opens near it. It is switched off at once, because Uscita_campo seeks on the same table and
    // wants an exact match.
    dc.SetSoftSeek(true);
    dc.Seek(AE_COMMESSA->text().trimmed().rightJustified(7));
    dc.SetSoftSeek(false);
    // A number beyond the last job, say 900 when the last is 850, leaves the table at its end; the
    // list then starts from the top.
    if (dc.Eof())
        dc.GoTop();
    Parametri_lista p;
    p.titolo = QStringLiteral("Descrizioni Commesse");
    p.colonne = {
        {.campo = QStringLiteral("COMMESSA"),
         .didascalia = QStringLiteral("Numero"),
         .larghezza = 70,
         .ordine = 1,
         .chiave = QStringLiteral("STR(°,7)")},
        {.campo = QStringLiteral("DESCRIZION"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 200}};
    // On confirmation the table stands on the chosen job and both fields are read from it. Leaving
    // the list without a choice empties both, so an unknown number typed before does not stay in
    // the field.
    if (Apri_lista(dc, p)) {
        AE_COMMESSA->setText(QString::number(dc.GetInteger("COMMESSA")));
        LB_D_COMMESSA->setText(dc.GetTrimString("DESCRIZION"));
    } else {
        AE_COMMESSA->clear();
        LB_D_COMMESSA->clear();
    }
    AE_COMMESSA->setFocus();
}

// Fills m_inizio and m_fine, and m_ricalcolo, before Elabora reads them; any false return stops at
// the first entry refused.
bool TFM_SSANALISI::Controlli()
{
    if (!Controlla_periodo(ME_DATAINI, ME_DATAFIN, m_inizio, m_fine))
        return false;
    bool scelto = false;
    // Excluding 14 keeps the index inside RB_A, which ends at 13, and 2 has no purchase box. The
    // search ends at the first tick found.
    for (int n = 1; n <= 14 && !scelto; ++n)
        scelto = (RB_V[size_t(n)] && RB_V[size_t(n)]->isChecked()) ||
                 (n != 2 && n != 14 && RB_A[size_t(n)] && RB_A[size_t(n)]->isChecked());
    if (!scelto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un report da elaborare."));
        RB_V[1]->setFocus();
        return false;
    }
    // Cleared first, so that a yes given in an earlier run does not last into one where the
    // question is not asked. Only the summaries by accounting code and by job raise it.
    m_ricalcolo = false;
    if (RB_V[2]->isChecked() || RB_V[14]->isChecked())
        m_ricalcolo =
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole ricalcolare il Codice Contabile in base ai dati "
                                           "presenti nella\nscheda dei codici di magazzino senza tenere conto di "
                                           "quello specificato\nnel movimento di vendita ?"),
                            QStringLiteral(" Codice Contabile "), 292) == Si;
    return true;
}

Analisi_base::Esito TFM_SSANALISI::Elabora(Avanzamento *avanzamento)
{
    const auto t = [this](const char *nome) { return &Archivio(QString::fromLatin1(nome)); };
    // The pointers are matched to the fields by position, so this order must follow the
    // declaration of Archivi_analisi; two names swapped would still compile.
    Archivi_analisi a{t("ARTICOLI"), t("ARTVAR"),   t("CAUSAMAG"), t("DESCCOM"), t("FATMOV"),   t("FATTURE"),
                      t("MEZZI"),    t("MEZZITEL"), t("MOVDET"),   t("MOVMAG"),  t("OFFICINA"), t("PIACON"),
                      t("RICEVUTE"), t("RICMOV"),   t("TAB_AGG"),  t("TAB_CLS"), t("TAB_CON"),  t("TAB_IVA"),
                      t("TAB_MAG"),  t("TIPOPROD"), t("TIPOSTMA")};
    // The job-cost movements are passed as null when no file was opened at show.
    a.commesse = Costi_commessa_disponibili() ? m_commesse.get() : nullptr;
    Opzioni_analisi o;
    o.inizio = m_inizio;
    o.fine = m_fine;
    // The index of the combo is turned straight into the enumeration, so the items of CB_COSTO
    // must keep the order of its values.
    o.costo = Costo_analisi(CB_COSTO->currentIndex());
    o.commessa = int(Stringa_in_numero(AE_COMMESSA->text()));
    o.data_competenza = CB_SELDATA->currentIndex() == 1;
    o.ricalcolo_conti = m_ricalcolo;
    // Boxes 5 to 9 become slots 0 to 4: slot 0 is "RIEPILOGO PER STATUS" (box 5) and slot 4 is
    // "RIEPILOGO PER STATUS D" (box 9).
    for (size_t g = 0; g < 5; ++g) {
        o.status_vendite[g] = RB_V[5 + g]->isChecked();
        o.status_acquisti[g] = RB_A[5 + g]->isChecked();
    }
    o.riepilogo_commesse = RB_V[14]->isChecked();
    const Esito_analisi e = Calcola_analisi_acquisti_vendite(a, Tabelle_lavoro(), o, avanzamento);
    // An outcome other than Dati goes straight back to the caller, and the job summary is not
    // worked out.
    if (const Esito esito = Esito_costi(e); esito != Esito::Dati)
        return esito;
    // Comes after the calculation because it takes e.commesse from its result. It is called
    // whether or not box 14 is ticked; the option in o carries that choice.
    Riepilogo_commesse(a, Lavoro(QStringLiteral("_XFATCO")), Lavoro(QStringLiteral("_XFATCO1")), e.commesse, o);
    return Esito::Dati;
}

std::vector<std::pair<QString, QString>> TFM_SSANALISI::Etichette() const
{
    // A start date that is not valid is left blank in the text, while the end date is written as
    // it is.
    const QString inizio = m_inizio.isValid() ? m_inizio.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    // No job, or 0, leaves the label empty; job 12 described as "Revisione" gives "Commessa :
    // 12/Revisione".
    const int commessa = int(Stringa_in_numero(AE_COMMESSA->text()));
    return {{QStringLiteral("LBS_PERIODO"), QStringLiteral("Periodo elaborato dal ") + inizio + QStringLiteral(" al ") +
                                                m_fine.toString(QStringLiteral("dd.MM.yyyy"))},
            {QStringLiteral("LBS_COMMESSA"),
             commessa == 0 ? QString()
                           : QStringLiteral("Commessa : ") + AE_COMMESSA->text() + u'/' + LB_D_COMMESSA->text()}};
}

// The job summary prints its layout table through PP_XFATCO.
QString TFM_SSANALISI::Pipeline_di(const QString &tabella) const
{
    // Since _XFATCO1 takes the name PP_XFATCO, the table _XFATCO needs another, or two tables
    // would claim one pipeline. Layout_interno declares _XFATCO1 under the same name, and the two
    // must change together.
    if (tabella == u"_XFATCO1")
        return QStringLiteral("PP_XFATCO");
    if (tabella == u"_XFATCO")
        return QStringLiteral("PP_XFATCOR");
    return Analisi_base::Pipeline_di(tabella);
}

// Sets the visibility of the subreports from the boxes as they stand at print time, so a tick
// changed since the calculation affects what is shown.
void TFM_SSANALISI::Prepara_stampa(report::Report &r)
{
    const auto mostra = [&r](const char *nome, bool si) { Mostra_sottoreport(r, nome, si); };
    const auto v = [this](int n) { return RB_V[size_t(n)]->isChecked(); };
    // Not to be called with 2, which has no purchase box: the pointer is used without a test.
    const auto a = [this](int n) { return RB_A[size_t(n)]->isChecked(); };
    mostra("SR_XFAT", v(1));
    mostra("SR_XFATMC", v(2));
    mostra("SR_XFATCO", v(14));
    mostra("SR_XFATQTA", v(3));
    mostra("SR_XFATTPR", v(4));
    // The five status boxes share one subreport: ticking only box 7 is enough to show it. Which
    // status it contains was settled earlier by the options given in Elabora.
    mostra("SR_XFATSTA", v(5) || v(6) || v(7) || v(8) || v(9));
    mostra("SR_XFATMEZ", v(10));
    mostra("SR_XFATTEL", v(11));
    mostra("SR_XFATMIV", v(12));
    mostra("SR_XFATVAR", v(13));
    mostra("SR_XCAR", a(1));
    // The loads start a page of their own only after the sales documents.
    const bool dopo_vendite = v(1) && Lavoro(QStringLiteral("_XFAT")).RecCount() > 0;
    // The flag is written in both cases, not only when true, because the model is loaded once and
    // would otherwise keep the value of the previous print.
    for (report::Element *e : r.elements(QStringLiteral("SR_XCAR"), report::ElementKind::Subreport))
        e->sectionNewPage = dopo_vendite;
    mostra("SR_XCARQTA", a(3));
    mostra("SR_XCARTPR", a(4));
    mostra("SR_XCARSTA", a(5) || a(6) || a(7) || a(8) || a(9));
    mostra("SR_XCARMEZ", a(10));
    mostra("SR_XCARTEL", a(11));
    mostra("SR_XCARMIV", a(12));
    mostra("SR_XCARVAR", a(13));
}

} // namespace vorn
