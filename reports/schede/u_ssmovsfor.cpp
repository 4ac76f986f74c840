/*
 * Builds a form that lists stock movements grouped by supplier, on screen and in print, in detail
 * or as a summary. The selections typed on the first page are checked against the tables, gathered
 * by Istruzione into an SQL statement with its values, and the resulting rows go to Carica_griglia
 * for the grid and to Pipeline_stampa and Prepara_stampa for the report. The tables behind m_t are
 * shared by these steps, cursor, order and soft seek included, so each lookup sets its own order
 * before it seeks. formShow must open them before Azzera_variabili can fill the default ranges.
 */
#include "reports/schede/u_ssmovsfor.h"

#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/piattaforma/schede_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_rule.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QLabel>

#include <algorithm>
#include <tuple>

namespace vorn {

// Points at the form last shown: formShow sets it and the destructor takes it back, so it is null
// until a first formShow.
TFM_SSMOVSFOR *FM_SSMOVSFOR = nullptr;

namespace {

// The same condition in two dialects, xBase here and SQL below. Cerca_codice hands both to
// Cerca_causale, so a change to one has to be made in the other too. A cause passes with type B, M
// or C, CONTA_DC up to 30 and F in CLI_FOR.
const QString kFiltro_causali_fornitori_xbase =
    QStringLiteral("UPPER(TIPO) $ \"BMC\" .AND. CONTA_DC<=30 .AND. UPPER(CLI_FOR)=\"F\"");
const QString kFiltro_causali_fornitori_sql =
    QStringLiteral("(UPPER(TIPO) IN ('B','M','C')) AND CONTA_DC<=30 AND UPPER(CLI_FOR)='F'");

QString tabellaFornitori(const QString &file)
{
    return QStringLiteral("[") + Cerca_cartella_file(file + QStringLiteral(".DBF")) + QLatin1Char('/') + file +
           QLatin1Char(']');
}

} // namespace

// The tables the form works on, kept behind a pointer and alive as long as the form. Methods that
// look const from outside still move these cursors, so no method may count on the record another
// one left current.
struct TFM_SSMOVSFOR::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, fornitor{QStringLiteral("FORNITOR")}, mezzi{QStringLiteral("MEZZI")},
        mezzitel{QStringLiteral("MEZZITEL")}, movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")},
        causamag{QStringLiteral("CAUSAMAG")};
};

// Creates the widgets, the grid columns and the grid, but reads no data: the tables are still
// closed here. The choices of the combo boxes are later tested by index, so the order of their
// items is part of the logic and not just of the look.
TFM_SSMOVSFOR::TFM_SSMOVSFOR(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSMOVSFOR"),
                    .titolo = QStringLiteral(" Movimenti - Schede Fornitori"),
                    .esegui = QStringLiteral(" F10 - Visualizza"),
                    .pannelli = false,
                    .una_pagina = true},
                   {.modello = QStringLiteral("Movimenti - Schede Fornitori.RTM"),
                    .personale = false,
                    .attesa = QStringLiteral(" Selezione Movimenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate."),
                    .titolo_excel = QStringLiteral("Lista Movimenti - Schede Fornitori"),
                    .margini = true,
                    .interno = &TFM_SSMOVSFOR::Layout_interno,
                    // The designer stays open beside the form, the selections kept.
                    .designer_aperto = true,
                    .designer_azzera = false}),
      m_t(std::make_unique<Tabelle>())
{
    TB_EXCEL->setText(QStringLiteral(" Excel"));
    std::tie(TB_COLLAP, TB_ESPAND) = Comandi_gruppi("TB_COLLAP", "TB_ESPAND");
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    CB_TIPOORD = combo("CB_TIPOORD", {QStringLiteral("per codice contabile"), QStringLiteral("per ragione sociale")});
    Primo_campo_da(CB_TIPOORD);
    Tag_da(CB_TIPOORD);
    // Connected after the items are in, because adding the first item to an empty combo box
    // already changes its index. Even an early call would do nothing, since CB_TIPOORDChange
    // returns while the supplier table is closed.
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this] { CB_TIPOORDChange(); });
    Riga(QStringLiteral("Tipo ordinamento"), {CB_TIPOORD, Image4});
    // Builds one end of the supplier range, the two account numbers, the search button and the
    // name, and stores the widgets in the members of that end. It runs twice, with false for the
    // start and true for the end, so both rows stay alike.
    auto estremo = [this](bool fine) {
        ui::AlignEdit *m = Numero(fine ? "AE_AMMCC" : "AE_DAMMCC", 4), *s = Numero(fine ? "AE_ASSSS" : "AE_DASSSS", 4);
        auto *n =
            new ui::CodeEdit(dxTS_DATI, fine ? QStringLiteral("ED_AFORNITORE") : QStringLiteral("ED_DAFORNITORE"), 30);
        // Room for 30 of the widest letters, the same length to which Uscita_campo pads a name
        // before seeking it.
        n->setMinimumWidth(n->fontMetrics().horizontalAdvance(QString(30, QLatin1Char('M'))));
        auto *b = new ui::LookupButton(dxTS_DATI, fine ? QStringLiteral("BTR_AMCSS") : QStringLiteral("BTR_DAMCSS"));
        // Without a focus policy a click leaves the focus in the field being edited, so opening
        // the list does not count as leaving that field. The other search buttons made below do
        // the same.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("Ricerca il fornitore"));
        QObject::connect(b, &QToolButton::clicked, this, [this, fine] { BTR_MCSSClick(fine); });
        Riga(fine ? QStringLiteral("Codice finale") : QStringLiteral("Codice iniziale"), {m, s, b, n});
        (fine ? AE_AMMCC : AE_DAMMCC) = m;
        (fine ? AE_ASSSS : AE_DASSSS) = s;
        (fine ? ED_AFORNITORE : ED_DAFORNITORE) = n;
        (fine ? BTR_AMCSS : BTR_DAMCSS) = b;
    };
    estremo(false);
    estremo(true);
    // Makes a row with a two-character code, its button and its description. The widgets come back
    // through the reference parameters, which must be assigned before Riga receives them.
    auto codice = [this](const char *campo, const char *pulsante, const char *etichetta, const QString &titolo,
                         const QString &suggerimento, QLineEdit *&e, ui::LookupButton *&b, ui::DescLabel *&l) {
        e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(campo), 2);
        // A local copy of the pointer for the slot, which runs long after this lambda and its
        // reference parameter are gone.
        QLineEdit *campo_ricerca = e;
        b = Pulsante_ricerca(pulsante, suggerimento, [this, campo_ricerca] { Cerca_codice(campo_ricerca, true); });
        l = Descrizione(etichetta);
        Riga(titolo, {e, b, l});
    };
    codice("ED_CODISO", "BTR_CODISO", "LB_D_CODISO", QStringLiteral("Codice Iso"),
           QStringLiteral("Ricerca il codice iso"), ED_CODISO, BTR_CODISO, LB_D_CODISO);
    codice("ED_STATUS", "BTR_STATUS", "LB_D_STATUS", QStringLiteral("Status"), QStringLiteral("Ricerca lo status"),
           ED_STATUS, BTR_STATUS, LB_D_STATUS);
    // Index 0 is a page per supplier, index 1 a continuous list; Dopo_risultato and Prepara_stampa
    // test the index.
    CB_TIPOLISTA = combo("CB_TIPOLISTA", {QStringLiteral("Salto pagina tra fornitori"), QStringLiteral("Normale")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    // Index 1 asks for the summary. Istruzione, the grid, the labels and the report all test this
    // index, so they agree as long as it is not changed between the run and the print.
    CB_RIEPILOGA = combo("CB_RIEPILOGA", {QStringLiteral("No"), QStringLiteral("Si")});
    Riga(QStringLiteral("Lista riepilogativa"), {CB_RIEPILOGA});
    Data_elaborazione_dopo(CB_RIEPILOGA);
    Righe_intervalli(ME_DATAINI, ME_DATAFIN, AE_NUMEROINI, AE_NUMEROFIN);
    AE_DOCUMENTO = Numero("AE_DOCUMENTO", 6);
    Riga(QStringLiteral("N° documento"), {AE_DOCUMENTO});
    // Left empty here; Azzera_variabili fills it once the tables are open. Its index itself goes
    // into the request as the deposit, with 0 for no choice.
    CB_DEPOSITO = combo("CB_DEPOSITO", {});
    Riga(QStringLiteral("Deposito"), {CB_DEPOSITO});
    // Like the code rows above, but for numeric fields. The slot captures e by value, which copies
    // the pointer held by the member and not the reference to it.
    auto numero = [this](const char *campo, int cifre, const char *pulsante, const char *etichetta,
                         const QString &titolo, ui::AlignEdit *&e, ui::LookupButton *&b, ui::DescLabel *&l) {
        e = Numero(campo, cifre);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
        b->setFocusPolicy(Qt::NoFocus);
        l = Descrizione(etichetta);
        QObject::connect(b, &QToolButton::clicked, this, [this, e] { Cerca_codice(e, true); });
        Riga(titolo, {e, b, l});
    };
    numero("AE_CODCAUSA", 3, "BTR_CAUSALE", "LB_D_CAUSALE", QStringLiteral("Causale"), AE_CODCAUSA, BTR_CAUSALE,
           LB_D_CAUSALE);
    numero("AE_COMMESSA", 7, "BTR_COMMESSA", "LB_D_COMMESSA", QStringLiteral("Commessa"), AE_COMMESSA, BTR_COMMESSA,
           LB_D_COMMESSA);
    auto ricerca = [this](const char *campo, const char *pulsante, const QString &titolo, QLineEdit *&e,
                          ui::LookupButton *&b) {
        e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(campo), 20);
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(QStringLiteral("Ricerca il codice"));
        QObject::connect(b, &QToolButton::clicked, this, [this, e] { Cerca_codice(e, true); });
        Riga(titolo, {e, b});
    };
    ricerca("ED_ARTICOLO", "BTR_ARTICOLO", QStringLiteral("Articolo"), ED_ARTICOLO, BTR_ARTICOLO);
    ricerca("ED_MEZZO", "BTR_MEZZO", QStringLiteral("Mezzo"), ED_MEZZO, BTR_MEZZO);
    ricerca("ED_TELAIO", "BTR_TELAIO", QStringLiteral("Telaio"), ED_TELAIO, BTR_TELAIO);

    const QString g = QStringLiteral("DBG_LIS");
    auto col = [&g](const char *campo, const char *titolo, char tipo, int larghezza, const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), 0, tipo, larghezza, QString::fromLatin1(picture));
    };
    // The field names tie these columns to the result of the statement, since Carica_griglia looks
    // each one up by name. Three are worked out by the form: FORNITORE holds a grouping key, while
    // DESC and COSTO get their text from the row functions set below.
    std::vector<ui::GridColumn> c{col("MMCC", "mmcc", 'N', 10),
                                  col("SSSS", "ssss", 'N', 10),
                                  col("FORNITORE", "Fornitore", 'C', 10),
                                  col("RAG_SOC", "Ragione Sociale", 'C', 10),
                                  col("ARTICOLO", "codice", 'C', 140),
                                  col("DESC", "descrizione", 'C', 240),
                                  col("UM", "um", 'C', 30),
                                  col("QTA", "qtà", 'N', 90, "@ZE 999999999,999"),
                                  col("IMPORTO", "importo", 'N', 110, "@ZE 999.999.999,99"),
                                  col("COSTO", "costo medio", 'N', 95),
                                  col("DATA_REG", "data", 'D', 80),
                                  col("TELAIO", "telaio", 'C', 130),
                                  col("GARANZIA", "garanzia", 'C', 10),
                                  col("TIPO", "tipo", 'C', 10)};
    for (ui::GridColumn &k : c) {
        if (k.field == u"QTA" || k.field == u"IMPORTO")
            Piede_somma(k);
        // Hidden but still loaded, because the row functions and the group title read them:
        // GARANZIA replaces an amount, TIPO picks the table of the description, and the account
        // numbers with the name make the title of a supplier.
        if (k.field == u"MMCC" || k.field == u"SSSS" || k.field == u"RAG_SOC" || k.field == u"FORNITORE" ||
            k.field == u"GARANZIA" || k.field == u"TIPO")
            k.visible = false;
        if (k.field == u"QTA")
            // "#0.000": no thousands separator.
            k.summaryText = [](double x) {
                // Rounded before the test for zero, so that a remainder of decimal sums such as
                // 0.0004 leaves the footer blank and does not print as 0.000.
                const double v = Arrotonda(3, x);
                return v == 0 ? QString() : report::formatDisplay(v, QStringLiteral("#0.000"));
            };
        if (k.field == u"IMPORTO")
            k.canGroup = false;
        if (k.field == u"IMPORTO")
            k.rowText = [this](const ui::GridRow &r) {
                // In detail a row under warranty, or one whose unit of measure has its own
                // wording, shows words where the amount would be. Only the text changes, the value
                // in the row stays a number. A summary row skips this and shows its amount.
                if (CB_RIEPILOGA->currentIndex() == 0) {
                    if (r.value(QStringLiteral("GARANZIA")).toString().trimmed().toUpper() == u"S")
                        return QStringLiteral("Garanzia");
                    const QString omaggio = Testo_importo_riga(QString(), r.value(QStringLiteral("UM")).toString());
                    // The test is for a null string, which here means that the unit has no wording
                    // of its own and the amount is shown.
                    if (!omaggio.isNull())
                        return omaggio;
                }
                Formato_picture f;
                f.picture = QStringLiteral("@ZE 999.999.999,99");
                f.decimali = 2;
                return Formatta_picture(r.value(QStringLiteral("IMPORTO")).toDouble(), f);
            };
        if (k.field == u"COSTO")
            k.rowText = [](const ui::GridRow &r) {
                // The average cost is worked out from the row as shown: an amount of 10 for a
                // quantity of 3 gives 3.3333 after rounding to four places, and is then formatted
                // with two decimals. With no quantity or no amount the cell stays blank, which
                // also keeps the division away from zero.
                const double q = r.value(QStringLiteral("QTA")).toDouble(),
                             v = r.value(QStringLiteral("IMPORTO")).toDouble();
                if (q == 0 || v == 0)
                    return QString();
                Formato_picture f;
                f.picture = QStringLiteral("@ZE 999.999.999,99");
                f.decimali = 2;
                return Formatta_picture(Arrotonda(4, v / q), f);
            };
        if (k.field == u"FORNITORE")
            k.groupRowText = [](const QVariant &, const ui::GridRow &r) {
                // The value of the group is the sort key made in Carica_griglia, with a control
                // character and padded numbers, so the title is composed again from the first-hand
                // fields: ALFA with 40 and 7 reads "ALFA - 40/7".
                return r.value(QStringLiteral("RAG_SOC")).toString().trimmed() + QStringLiteral(" - ") +
                       QString::number(qint64(r.value(QStringLiteral("MMCC")).toDouble())) + QLatin1Char('/') +
                       QString::number(qint64(r.value(QStringLiteral("SSSS")).toDouble()));
            };
        if (k.field == u"DESC")
            k.rowText = [this](const ui::GridRow &r) {
                // Looked up in the tables each time the text is asked for, so showing rows moves
                // the cursor of the articles or of the vehicles.
                return Descrizione_articolo(r.value(QStringLiteral("TIPO")).toString(),
                                            r.value(QStringLiteral("ARTICOLO")).toString());
            };
    }
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // The columns are moved into the list here; c must not be used after this line.
    auto lista = std::make_unique<Lista_selezione>(p->parentWidget(), g, std::move(c),
                                                   std::vector<ui::GridBand>{{QStringLiteral(" Fornitore")}});
    // The grid has to enter the layout before the next line, which gives the list away and leaves
    // this pointer null.
    p->addWidget(lista->griglia, 1);
    Imposta_griglia(std::move(lista), p->parentWidget());
    resize(900, 700);
}

// Defined in this file, where Tabelle is a complete type and m_t can delete it. The global pointer
// is cleared only if it still names this form, since another one shown later may have taken its
// place.
TFM_SSMOVSFOR::~TFM_SSMOVSFOR()
{
    if (FM_SSMOVSFOR == this)
        FM_SSMOVSFOR = nullptr;
}

// Opens the tables and then resets the selections, in that order because the default ranges are
// read from the tables. When the opening fails it returns false and leaves the fields as they
// were.
bool TFM_SSMOVSFOR::formShow()
{
    FM_SSMOVSFOR = this;
    // Needed for the opening alone: it is local and goes away when this method returns, unlike the
    // tables in m_t.
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false,
                      {&m_t->articoli, &Ditta(), &m_t->fornitor, &m_t->mezzi, &m_t->mezzitel, &m_t->movdet,
                       &m_t->movmag, &m_t->causamag},
                      {}, catalogo, true))
        return false;
    Azzera_variabili();
    return true;
}

// Puts the selections back to the widest range the archives hold: first to last supplier,
// registration number and date. It needs the tables open.
void TFM_SSMOVSFOR::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // Called by hand because a combo box that is already on the wanted item sends no change
    // signal, and the supplier range would keep its old values. It comes after the base class
    // reset so that it sees the final index.
    CB_TIPOORDChange();
    Estremi(m_t->movmag, 1, "N_REGISTRA", AE_NUMEROINI, AE_NUMEROFIN, true);
    Tabella &m = m_t->movmag;
    // The first and the last record in order 3 supply the start and end dates, so that order has
    // to run by DATA_REG. With an empty table both dates are left blank.
    m.SetOrder(3);
    m.GoTop();
    ME_DATAINI->setDateText(m.Eof() ? QString() : m.GetDateString("DATA_REG"));
    m.GoBottom();
    ME_DATAFIN->setDateText(m.Eof() ? QString() : m.GetDateString("DATA_REG"));
    Carica_depositi(CB_DEPOSITO);
    CB_TIPOORD->setFocus();
}

// Switches the supplier range between account numbers and names. It fills both ends again from the
// first and last supplier of the chosen order, so a range typed before the change is lost.
void TFM_SSMOVSFOR::CB_TIPOORDChange()
{
    const bool nome = CB_TIPOORD->currentIndex() == 1;
    Tabella &f = m_t->fornitor;
    // The combo box can change while the tables are not open; there is then nothing to read and
    // the fields stay untouched.
    if (!f.IsOpen())
        return;
    f.Refresh();
    // Order 1 runs by account number and order 2 by name, the same two that Uscita_campo uses to
    // check what is typed.
    f.SetOrder(nome ? 2 : 1);
    // Copies the current supplier into one end of the range, or blanks that end when the table has
    // no records.
    auto estremo = [&f](ui::AlignEdit *m, ui::AlignEdit *s, QLineEdit *n) {
        m->setText(f.Eof() ? QString() : QString::number(f.GetInteger("MMCC")));
        s->setText(f.Eof() ? QString() : QString::number(f.GetInteger("SSSS")));
        n->setText(f.Eof() ? QString() : f.GetTrimString("RAG_SOC").toUpper());
    };
    f.GoTop();
    estremo(AE_DAMMCC, AE_DASSSS, ED_DAFORNITORE);
    f.GoBottom();
    estremo(AE_AMMCC, AE_ASSSS, ED_AFORNITORE);
    // Only the pair that bounds the range can be edited. The other pair is still filled in, so the
    // user sees both the account and the name of each end.
    for (QWidget *w : {static_cast<QWidget *>(AE_DAMMCC), static_cast<QWidget *>(AE_DASSSS),
                       static_cast<QWidget *>(AE_AMMCC), static_cast<QWidget *>(AE_ASSSS)})
        w->setEnabled(!nome);
    ED_DAFORNITORE->setEnabled(nome);
    ED_AFORNITORE->setEnabled(nome);
}

// Opens the supplier list for one end of the range and copies the choice into its three fields. It
// serves both the button and Uscita_campo when a typed supplier is not found.
void TFM_SSMOVSFOR::BTR_MCSSClick(bool fine)
{
    ui::AlignEdit *m = fine ? AE_AMMCC : AE_DAMMCC, *s = fine ? AE_ASSSS : AE_DASSSS;
    QLineEdit *n = fine ? ED_AFORNITORE : ED_DAFORNITORE;
    Tabella &f = m_t->fornitor;
    const int r = Apri_lista_fornitori(f, QString(), 0, 2, 0);
    if (r > 0)
        f.Go(uint32_t(r));
    // A cancelled list, or a supplier without both account numbers, empties the whole end, so that
    // a number and a name of different suppliers never stand together.
    if (r > 0 && f.GetInteger("MMCC") > 0 && f.GetInteger("SSSS") > 0) {
        m->setText(QString::number(f.GetInteger("MMCC")));
        s->setText(QString::number(f.GetInteger("SSSS")));
        n->setText(f.GetTrimString("RAG_SOC").toUpper());
    } else {
        m->clear();
        s->clear();
        n->clear();
    }
    s->setFocus();
}

// Checks a field when it is left. A supplier that does not exist opens the list at once; the
// remaining codes go to Cerca_codice.
void TFM_SSMOVSFOR::Uscita_campo(QWidget *w, bool cambiato)
{
    Tabella &f = m_t->fornitor;
    // This check comes before the test on cambiato because the account is made of two fields: the
    // first number may have been changed while the second, the one being left, was not. Leaving
    // the first number alone checks nothing.
    if (w == AE_DASSSS || w == AE_ASSSS) {
        const bool fine = w == AE_ASSSS;
        const QString k = Chiave_conto(Stringa_in_intero((fine ? AE_AMMCC : AE_DAMMCC)->text()),
                                       Stringa_in_intero((fine ? AE_ASSSS : AE_DASSSS)->text()));
        f.SetOrder(1);
        // An exact match is wanted; with soft seek on, a missing account would settle on the next
        // supplier.
        f.SetSoftSeek(false);
        if (f.Seek(k))
            (fine ? ED_AFORNITORE : ED_DAFORNITORE)->setText(f.GetTrimString("RAG_SOC").toUpper());
        else
            BTR_MCSSClick(fine);
        return;
    }
    if (!cambiato)
        return;
    if (w == ED_DAFORNITORE || w == ED_AFORNITORE) {
        const bool fine = w == ED_AFORNITORE;
        f.SetOrder(2);
        f.SetSoftSeek(false);
        QLineEdit *e = static_cast<QLineEdit *>(w);
        // The name is cut or padded to 30 characters so that the whole name has to match: "ALFA"
        // is sought with 26 blanks after it and does not stop at "ALFA SRL". If several suppliers
        // share the name, the fields take the account of the one found.
        if (f.Seek(e->text().toUpper().leftJustified(30, QLatin1Char(' '), true))) {
            (fine ? AE_AMMCC : AE_DAMMCC)->setText(QString::number(f.GetInteger("MMCC")));
            (fine ? AE_ASSSS : AE_DASSSS)->setText(QString::number(f.GetInteger("SSSS")));
        } else {
            BTR_MCSSClick(fine);
        }
        return;
    }
    if (w == ED_CODISO || w == ED_STATUS || w == AE_CODCAUSA || w == AE_COMMESSA || w == ED_ARTICOLO || w == ED_MEZZO ||
        w == ED_TELAIO)
        Cerca_codice(w, false);
}

// Checks or searches a vehicle code or a frame number. With lista false, a blank or an existing
// code is accepted and the field is left alone. In the other cases the list opens near the typed
// text, and the field takes the choice or is emptied if there is none.
void TFM_SSMOVSFOR::Cerca_mezzo_telaio(QLineEdit *e, bool lista)
{
    // Vehicles by code (order 1), frames by frame number (order 2).
    const bool telaio = e == ED_TELAIO;
    Tabella &t = telaio ? m_t->mezzitel : m_t->mezzi;
    const char *campo = telaio ? "TELAIO" : "CODICE";
    const QString c = e->text().trimmed().toUpper();
    t.SetOrder(telaio ? 2 : 1);
    if (!lista) {
        if (c.isEmpty())
            return;
        t.SetSoftSeek(false);
        // Padded to 20 characters, so that the beginning of a longer code does not pass as a
        // match.
        if (t.Seek(c.leftJustified(20, QLatin1Char(' '), true)))
            return;
    }
    // Here the text is not padded and soft seek is on: a partial "AB" places the list on the first
    // code from there on. Past the last code it starts from the top. Soft seek is then switched
    // off again, as the table is shared.
    t.SetSoftSeek(true);
    if (!t.Seek(c) && t.Eof())
        t.GoTop();
    t.SetSoftSeek(false);
    const QString chiave = QStringLiteral("UPPER(\"°\")");
    Parametri_lista p;
    if (telaio)
        p = {.titolo = QStringLiteral("Telai"),
             .colonne = {
                 {.campo = QStringLiteral("TELAIO"),
                  .didascalia = QStringLiteral("Telaio"),
                  .larghezza = 180,
                  .ordine = 2,
                  .chiave = chiave},
                 {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 300}}};
    else
        p = {.titolo = QStringLiteral("Mezzi"),
             .colonne = {{.campo = QStringLiteral("CODICE"),
                          .didascalia = QStringLiteral("Codice"),
                          .larghezza = 180,
                          .ordine = 1,
                          .chiave = chiave},
                         {.campo = QStringLiteral("DESC"),
                          .didascalia = QStringLiteral("Descrizione"),
                          .larghezza = 400,
                          .ordine = 2,
                          .chiave = chiave}}};
    if (Apri_lista(t, p))
        e->setText(t.GetTrimString(campo));
    else
        e->clear();
    e->setFocus();
}

// One entry for all the code fields. The buttons pass lista true and go straight to the list;
// leaving a field passes false, which checks the typed text first. A widget that no branch
// recognises ends up in the search of the cause at the bottom.
void TFM_SSMOVSFOR::Cerca_codice(QWidget *w, bool lista)
{
    QString descrizione, trovato;
    if (w == ED_CODISO || w == ED_STATUS) {
        auto *e = static_cast<QLineEdit *>(w);
        ui::DescLabel *l = w == ED_CODISO ? LB_D_CODISO : LB_D_STATUS;
        const QString c = e->text().trimmed().toUpper();
        // A blank code is a valid choice, no filter, but the description of the previous code has
        // to go with it.
        if (!lista && c.isEmpty()) {
            l->clear();
            return;
        }
        const int r = w == ED_CODISO ? Cerca_codice_iso(c, descrizione, trovato, lista, nullptr)
                                     : Cerca_status_clifor(c, descrizione, trovato, lista, nullptr);
        // When the typed code is not accepted the same method runs again with the list open.
        if (!Mostra_codice_cercato(r, lista, e, l, trovato, descrizione))
            Cerca_codice(w, true);
        return;
    }
    if (w == AE_COMMESSA) {
        Cerca_commessa_campo(AE_COMMESSA, LB_D_COMMESSA, lista);
        return;
    }
    if (w == ED_MEZZO || w == ED_TELAIO) {
        Cerca_mezzo_telaio(static_cast<QLineEdit *>(w), lista);
        return;
    }
    if (w == ED_ARTICOLO) {
        // A blank is every article; a code not found opens the list.
        const QString c = ED_ARTICOLO->text().trimmed().toUpper();
        if (!lista) {
            if (c.isEmpty())
                return;
            Articolo_cercato a{.testo = c, .articoli = &m_t->articoli};
            if (Trova_articolo(a) > 0) {
                // The field takes the code of the article found, which need not be the text that
                // was typed.
                ED_ARTICOLO->setText(a.codice.toUpper());
                return;
            }
        }
        const int r = Apri_lista_articoli(m_t->articoli, {.codice = c, .mostra_sempre = true});
        // A record number of either sign is a choice, and the sign is dropped before going to the
        // record; zero means nothing was chosen and empties the field.
        if (r != 0) {
            m_t->articoli.Go(uint32_t(std::abs(r)));
            ED_ARTICOLO->setText(m_t->articoli.GetTrimString("CODICE").toUpper());
        } else {
            ED_ARTICOLO->clear();
        }
        ED_ARTICOLO->setFocus();
        return;
    }
    // The parameter trovato of this lambda is an int that hides the string of the same name above.
    // Both forms of the filter go along, so that the search and the list offer the same causes.
    Cerca_codice_numerico(AE_CODCAUSA, LB_D_CAUSALE, lista, [this](int codice, QString &d, int &trovato, bool elenco) {
        trovato = Cerca_causale(codice, d, elenco, &m_t->causamag, kFiltro_causali_fornitori_xbase,
                                kFiltro_causali_fornitori_sql);
        return trovato;
    });
}

// Finds the description of a row: type A is looked up among the articles, any other type among the
// vehicles. It returns an empty string for a blank or unknown code.
QString TFM_SSMOVSFOR::Descrizione_articolo(const QString &tipo, const QString &codice) const
{
    Tabella &t = tipo.trimmed().toUpper() == u"A" ? m_t->articoli : m_t->mezzi;
    const QString c = codice.trimmed().toUpper();
    t.SetOrder(1);
    t.SetSoftSeek(false);
    // The code is compared again after the seek because the key is cut at 20 characters: a longer
    // code could find a record that shares only its first 20.
    if (!c.isEmpty() && t.Seek(c.leftJustified(20, QLatin1Char(' '), true)) && t.GetTrimString("CODICE").toUpper() == c)
        return t.GetTrimString("DESC");
    return {};
}

// Turns the fields into a request and the request into the statement. The values travel beside the
// text and not inside it, so sql and valori belong together and must come from the same call.
void TFM_SSMOVSFOR::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Richiesta_schede_fornitori r;
    r.movdet = tabellaFornitori(QStringLiteral("MOVDET"));
    r.movmag = tabellaFornitori(QStringLiteral("MOVMAG"));
    r.causamag = tabellaFornitori(QStringLiteral("CAUSAMAG"));
    r.fornitor = tabellaFornitori(QStringLiteral("FORNITOR"));
    r.riepilogo = CB_RIEPILOGA->currentIndex() == 1;
    // Both the account numbers and the names are passed on below; this flag says which of the two
    // pairs bounds the range.
    r.per_nome = CB_TIPOORD->currentIndex() == 1;
    r.mmcc_da = Stringa_in_intero(AE_DAMMCC->text());
    r.ssss_da = Stringa_in_intero(AE_DASSSS->text());
    r.mmcc_a = Stringa_in_intero(AE_AMMCC->text());
    r.ssss_a = Stringa_in_intero(AE_ASSSS->text());
    r.nome_da = ED_DAFORNITORE->text();
    r.nome_a = ED_AFORNITORE->text();
    r.status = ED_STATUS->text();
    r.codiso = ED_CODISO->text();
    r.data_iniziale = ME_DATAINI->date();
    r.data_finale = ME_DATAFIN->date();
    const int da = Stringa_in_intero(AE_NUMEROINI->text()), a = Stringa_in_intero(AE_NUMEROFIN->text());
    // A blank or zero end is opened up: with both fields empty the range becomes 1 to 999999.
    r.numero_da = da > 0 ? da : 1;
    r.numero_a = a > 0 ? a : 999999;
    r.documento = Stringa_in_intero(AE_DOCUMENTO->text());
    // The index is -1 while the combo box has no items; it is raised to 0, the value for no
    // choice.
    r.deposito = std::max(0, CB_DEPOSITO->currentIndex());
    r.causale = Stringa_in_intero(AE_CODCAUSA->text());
    r.commessa = Stringa_in_intero(AE_COMMESSA->text());
    r.articolo = ED_ARTICOLO->text().trimmed().toUpper();
    r.mezzo = ED_MEZZO->text().trimmed().toUpper();
    r.telaio = ED_TELAIO->text().trimmed().toUpper();
    const Istruzione_scheda s = Istruzione_schede_fornitori(r);
    sql = s.righe.join(QLatin1Char('\n'));
    valori = s.valori;
}

// Converts the result of the statement into grid rows, with one value per column in the order of
// the columns, so that the index given by Colonna also finds the value in a row. It then groups
// the rows by supplier and adapts the columns to detail or summary.
void TFM_SSMOVSFOR::Carica_griglia()
{
    Lista_selezione &l = *Lista();
    std::vector<ui::RowsetModel::Row> righe;
    const SqlRowSet &r = Righe_esecuzione();
    const std::vector<ui::GridColumn> &colonne = l.Righe().columns();
    for (int i = 0; i < r.recordCount(); ++i) {
        ui::RowsetModel::Row x;
        for (const ui::GridColumn &c : colonne) {
            const int k = r.columnIndex(c.field.toStdString());
            // A column that the result does not have gets an empty value and keeps its place;
            // skipping it would shift the values after it.
            const SqlValue v = k >= 0 ? r.valueAt(i, k) : SqlValue{};
            if (c.field == u"FORNITORE") {
                // Grouped by name, then code: two suppliers of one name stay apart.
                const int m = int(SqlRowSet::textOf(r.valueAt(i, r.columnIndex("MMCC"))).toDouble()),
                          s = int(SqlRowSet::textOf(r.valueAt(i, r.columnIndex("SSSS"))).toDouble());
                // The numbers are padded so that they sort correctly as text: 40/7 becomes
                // 0040/0007 and comes before 0040/0012. The separator sorts below the blank and
                // the letters, so "ALFA" with all its accounts comes before "ALFA SRL".
                x.values.emplace_back(
                    SqlRowSet::textOf(r.valueAt(i, r.columnIndex("RAG_SOC"))).trimmed() + QChar(0x1f) +
                    QStringLiteral("%1/%2").arg(m, 4, 10, QLatin1Char('0')).arg(s, 4, 10, QLatin1Char('0')));
            } else if (c.type == 'N') {
                // Stored as numbers and dates, not as text, so that sums and sorting work on the
                // values.
                x.values.emplace_back(SqlRowSet::textOf(v).toDouble());
            } else if (c.type == 'D') {
                x.values.emplace_back(SqlRowSet::dateOf(v));
            } else {
                x.values.emplace_back(SqlRowSet::textOf(v));
            }
        }
        righe.push_back(std::move(x));
    }
    // The groups ascend by name whatever the order of the statement; each
    // keeps its rows in that order.
    const size_t chiave = size_t(l.Colonna(QStringLiteral("FORNITORE")));
    std::stable_sort(righe.begin(), righe.end(),
                     [chiave](const ui::RowsetModel::Row &x, const ui::RowsetModel::Row &y) {
                         return x.values[chiave].toString() < y.values[chiave].toString();
                     });
    l.Carica(std::move(righe), {l.Colonna(QStringLiteral("FORNITORE"))});
    const bool riepilogo = CB_RIEPILOGA->currentIndex() == 1;
    // Set in both directions, because the same grid serves the next run and a detail after a
    // summary needs these columns back.
    for (const char *campo : {"UM", "DATA_REG", "TELAIO"})
        l.griglia->setColumnVisible(l.Colonna(QString::fromLatin1(campo)), !riepilogo);
}

// Adjusts the group commands after a run; both are set each time, so they come back when the list
// type is changed.
void TFM_SSMOVSFOR::Dopo_risultato()
{
    // Expand and collapse only with a page per supplier.
    Mostra_comando(TB_ESPAND, CB_TIPOLISTA->currentIndex() == 0);
    Mostra_comando(TB_COLLAP, CB_TIPOLISTA->currentIndex() == 0);
}

// Gives the texts for the report labels, paired with the label names used in Layout_interno;
// renaming a label there means renaming it here. The texts are read from the fields at the moment
// of the call.
std::vector<std::pair<QString, QString>> TFM_SSMOVSFOR::Etichette() const
{
    // By account the line reads like "Da codice : 40/1 ALFA - a codice : 40/99 ZETA"; by name the
    // numbers are left out, since they do not bound the range.
    const QString uno = CB_TIPOORD->currentIndex() == 1
                            ? QStringLiteral("Da fornitore : ") + ED_DAFORNITORE->text() +
                                  QStringLiteral(" - a fornitore : ") + ED_AFORNITORE->text()
                            : QStringLiteral("Da codice : ") + AE_DAMMCC->text() + QLatin1Char('/') +
                                  AE_DASSSS->text() + QLatin1Char(' ') + ED_DAFORNITORE->text() +
                                  QStringLiteral(" - a codice : ") + AE_AMMCC->text() + QLatin1Char('/') +
                                  AE_ASSSS->text() + QLatin1Char(' ') + ED_AFORNITORE->text();
    // Only the filters that are set are named, so this line is empty when there are none.
    QString due;
    if (!ED_STATUS->text().trimmed().isEmpty())
        due += QStringLiteral("St. : ") + ED_STATUS->text() + QLatin1Char('/') + LB_D_STATUS->text() +
               QStringLiteral("  ");
    if (!ED_CODISO->text().trimmed().isEmpty())
        due += QStringLiteral("Codice Iso : ") + ED_CODISO->text() + QLatin1Char('/') + LB_D_CODISO->text() +
               QStringLiteral("   ");
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        due += QStringLiteral("Commessa : ") + AE_COMMESSA->text() + QStringLiteral("    ");
    if (CB_DEPOSITO->currentIndex() > 0)
        due += QStringLiteral("Deposito : ") + CB_DEPOSITO->currentText();
    QString tre = QStringLiteral("Da Data : ") + ME_DATAINI->text() + QStringLiteral(" a Data : ") +
                  ME_DATAFIN->text() + QStringLiteral("  Da Numero : ") + AE_NUMEROINI->text() +
                  QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text() + QStringLiteral("  ");
    if (Stringa_in_intero(AE_CODCAUSA->text()) > 0)
        tre += QStringLiteral("Causale : ") + AE_CODCAUSA->text() + QLatin1Char('/') + LB_D_CAUSALE->text() +
               QStringLiteral("  ");
    if (Stringa_in_intero(AE_DOCUMENTO->text()) > 0)
        tre += QStringLiteral("N. Documento : ") + AE_DOCUMENTO->text() + QStringLiteral("  ");
    return {{QStringLiteral("LBS_INTE1"), uno},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_INTE3"), tre},
            {QStringLiteral("LBS_INTESTAZIONE"),
             CB_TIPOORD->currentIndex() == 0 ? QStringLiteral("per codice") : QStringLiteral("per ragione sociale")},
            {QStringLiteral("LBS_DETTAGLIO"), CB_RIEPILOGA->currentIndex() == 0
                                                  ? QStringLiteral("Dettaglio articoli")
                                                  : QStringLiteral("Riepilogo articoli")}};
}

// Adapts the loaded layout to the list type and to detail or summary before printing. Each
// property is assigned in both cases, so a layout used for an earlier print does not keep its
// settings.
void TFM_SSMOVSFOR::Prepara_stampa(report::Report &r)
{
    // "Salto pagina tra fornitori": each supplier on its own pages, named in
    // the page header; "Normale": one run with the supplier headers, the
    // range and the grand total.
    const bool salto = CB_TIPOLISTA->currentIndex() == 0;
    for (auto &g : r.layout().groups)
        if (g.name == u"GR_FORNITORE") {
            g.newPage = salto;
            g.resetPageNo = salto;
        }
    // The rule ".F." is false for every row and hides the band; an empty rule puts no condition on
    // it.
    const QString nascosto = salto ? QStringLiteral(".F.") : QString();
    for (report::Band &b : r.layout().bands)
        if (b.kind == report::BandKind::Summary ||
            (b.kind == report::BandKind::GroupHeader && b.group == u"GR_FORNITORE"))
            b.visibleRule = nascosto;
    // The two elements share the same place in the page header of Layout_interno, so exactly one
    // of them may be visible: the supplier of the page, or the range of the whole list.
    r.layout().forEachElement([salto](report::Element &e) {
        if (e.name.compare(u"LBS_INTE1", Qt::CaseInsensitive) == 0)
            e.visible = !salto;
        else if (e.name.compare(u"LBS_FORNITORE", Qt::CaseInsensitive) == 0)
            e.visible = salto;
    });
    // In detail a warranty, goods-discount or free-goods line names itself
    // in place of its value.
    const QString nome = CB_RIEPILOGA->currentIndex() == 0
                             ? QStringLiteral("IIF(UPPER(PP_STAMPA.GARANZIA) == \"S\", \"Garanzia\", "
                                              "IIF(UPPER(PP_STAMPA.UM) == \"SM\", \"Sconto merce\", "
                                              "IIF(UPPER(PP_STAMPA.UM) == \"OM\" .OR. UPPER(PP_STAMPA.UM) == \"IM\", "
                                              "\"Omaggio\", \"\")))")
                             : QString();
    for (report::Element *e : r.elements(QStringLiteral("DB_IMPORTO_DS"), report::ElementKind::Field))
        e->expression = nome.isEmpty() ? QStringLiteral("\"\"") : nome;
    // The words and the amount are printed in the same place. For unit OM the expression gives
    // "Omaggio", EMPTY is false and the amount is hidden; for an ordinary row the text is empty
    // and the amount shows. In the summary the rule is removed and the amount is always printed.
    for (report::Element *e : r.elements(QStringLiteral("DB_IMPORTO"), report::ElementKind::Field))
        e->visibleRule = nome.isEmpty() ? QString() : QStringLiteral("EMPTY(") + nome + QLatin1Char(')');
}

// Supplies the two lookups that accompany the printed rows. The function set on righe keeps plain
// pointers to the pipelines returned here and uses this form, so both must live until the printing
// has ended.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSMOVSFOR::Pipeline_stampa(report::Pipeline &righe)
{
    // Per row: the supplier (PP_FORNITOR) and the article or vehicle
    // (PP_ARTICOLI) of its codes, each disabled when not found.
    std::vector<std::unique_ptr<report::Pipeline>> p;
    Tabella &f = m_t->fornitor;
    p.push_back(report::tablePipeline(QStringLiteral("PP_FORNITOR"), f, true));
    // The pointer stays valid while the vector grows, because only the owning pointers are moved,
    // not the pipelines.
    report::Pipeline *fornitore = p.back().get();
    p.push_back(std::make_unique<report::MemoryPipeline>(
        QStringLiteral("PP_ARTICOLI"), QStringList{QStringLiteral("CODICE"), QStringLiteral("DESC")}));
    auto *articolo = static_cast<report::MemoryPipeline *>(p.back().get());
    fornitore->tag = CB_RIEPILOGA->currentIndex();
    righe.tag = CB_TIPOLISTA->currentIndex();
    // Runs for the rows of the print and moves the lookups to match the current one. PP_FORNITOR
    // is built on the table f, so this seek also decides which supplier it shows.
    righe.traversal = [this, fornitore, articolo](report::Pipeline &r) {
        const int mmcc = int(r.value(QStringLiteral("MMCC")).n), ssss = int(r.value(QStringLiteral("SSSS")).n);
        Tabella &f = m_t->fornitor;
        f.SetOrder(1);
        f.SetSoftSeek(false);
        fornitore->enabled =
            f.Seek(Chiave_conto(mmcc, ssss)) && f.GetInteger("MMCC") == mmcc && f.GetInteger("SSSS") == ssss;
        // Emptied and disabled before the search, so that a row without a match does not print the
        // description of the row before it.
        articolo->clear();
        const QString tipo = report::valueText(r.value(QStringLiteral("TIPO"))).trimmed().toUpper();
        const QString codice = report::valueText(r.value(QStringLiteral("ARTICOLO"))).trimmed();
        articolo->enabled = false;
        // Only articles and vehicles have a description to look up; for other types the pipeline
        // stays disabled.
        if (tipo == u"A" || tipo == u"M") {
            Tabella &t = tipo == u"A" ? m_t->articoli : m_t->mezzi;
            t.SetOrder(1);
            t.SetSoftSeek(false);
            if (t.Seek(codice.toUpper().leftJustified(20, QLatin1Char(' '), true)) &&
                t.GetTrimString("CODICE") == codice) {
                articolo->addRow({XValue::text(codice), XValue::text(t.GetTrimString("DESC"))});
                // Makes the row just added the current one, from which the fields of the layout
                // read.
                articolo->first();
                articolo->enabled = true;
            }
        }
    };
    return p;
}

// The built-in layout of the report, given to the base class in the constructor. The names of its
// bands, groups and elements are used by Etichette and Prepara_stampa, and the pipeline fields
// have to match those of the rows and of Pipeline_stampa.
QByteArray TFM_SSMOVSFOR::Layout_interno()
{
    // Measures fit a landscape page: 297 less two margins of 10 leaves 277, where the widest
    // labels and the right-hand column (237 plus 40) end. The group breaks on numbers of fixed
    // width, so accounts 1/23 and 12/3 do not join into the same text. A new supplier is seen only
    // as a change from the previous row, so the rows must arrive grouped. The supplier totals
    // restart with the group, the general ones run over the whole report.
    return QByteArrayLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Movimenti - Schede Fornitori" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="8" right="10" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="MMCC,SSSS,RAG_SOC,ARTICOLO,UM,DATA_REG,QTA,IMPORTO,TELAIO,GARANZIA,TIPO"/>
 <pipeline name="PP_FORNITOR" fields="MMCC,SSSS,RAG_SOC,INDIRIZZO,LOCALITA"/>
 <pipeline name="PP_ARTICOLI" fields="CODICE,DESC"/>
 <group name="GR_FORNITORE" breakOn="STR(PP_STAMPA.MMCC,4)+STR(PP_STAMPA.SSSS,4)"/>
 <band kind="pageHeader" height="40">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="130" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="130" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="130" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="130" h="4.5" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_TITOLO" x="130" y="0" w="100" h="7" size="12" bold="1" align="center"><text>MOVIMENTI - SCHEDE FORNITORI</text></label>
  <label name="LBS_INTESTAZIONE" x="130" y="7" w="100" h="4.5" align="center"><text></text></label>
  <label name="LBS_DETTAGLIO" x="130" y="11.5" w="100" h="4.5" align="center"><text></text></label>
  <label name="LBS_DATAELAB" x="237" y="0" w="40" h="5" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="237" y="5" w="40" h="5" align="right"><text>pageofpages</text></sysvar>
  <field name="LBS_FORNITORE" x="0" y="20" w="200" h="4" bold="1" expression="&quot;Fornitore : &quot; + LTRIM(STR(PP_STAMPA.MMCC)) + &quot;-&quot; + LTRIM(STR(PP_STAMPA.SSSS)) + &quot;  &quot; + TRIM(PP_STAMPA.RAG_SOC)"/>
  <label name="LBS_INTE1" x="0" y="20" w="277" h="4"><text></text></label>
  <label name="LBS_INTE2" x="0" y="24" w="277" h="4"><text></text></label>
  <label name="LBS_INTE3" x="0" y="28" w="277" h="4"><text></text></label>
  <label name="LBT_ARTICOLO" x="0" y="32" w="119" h="4" bold="1" align="center"><text>ARTICOLO</text></label>
  <label name="LBT_DATA" x="131" y="32" w="22" h="4" bold="1"><text>Data</text></label>
  <label name="LBT_MOVIMENTATO" x="160" y="32" w="56" h="4" bold="1" align="center"><text>MOVIMENTATO</text></label>
  <label name="LBT_COSTO" x="217" y="32" w="30" h="4" bold="1" align="right"><text>Costo</text></label>
  <label name="LBT_CODICE" x="0" y="36" w="40" h="4" bold="1"><text>codice</text></label>
  <label name="LBT_DESCRIZIONE" x="41" y="36" w="78" h="4" bold="1"><text>descrizione</text></label>
  <label name="LBT_UM" x="120" y="36" w="10" h="4" bold="1"><text>Um</text></label>
  <label name="LBT_MOVIMENTO" x="131" y="36" w="22" h="4" bold="1"><text>movimento</text></label>
  <label name="LBT_QTA" x="160" y="36" w="25" h="4" bold="1" align="right"><text>Qta'</text></label>
  <label name="LBT_VALORE" x="186" y="36" w="30" h="4" bold="1" align="right"><text>Valore</text></label>
  <label name="LBT_MEDIO" x="217" y="36" w="30" h="4" bold="1" align="right"><text>Medio</text></label>
 </band>
 <band kind="groupHeader" group="GR_FORNITORE" height="6">
  <field name="DB_FORNITORE" x="0" y="1" w="200" h="4.5" bold="1" expression="LTRIM(STR(PP_STAMPA.MMCC)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS)) + &quot; &quot; + TRIM(PP_STAMPA.RAG_SOC)"/>
 </band>
 <band kind="detail" height="4.5">
  <field name="DB_ARTICOLO" x="0" y="0" w="40" h="4.5" pipeline="PP_STAMPA" field="ARTICOLO"/>
  <field name="DB_DESC" x="41" y="0" w="78" h="4.5" expression="LTRIM(TRIM(PP_STAMPA.TELAIO) + &quot; &quot; + TRIM(PP_ARTICOLI.DESC))"/>
  <field name="DB_UM" x="120" y="0" w="10" h="4.5" pipeline="PP_STAMPA" field="UM"/>
  <field name="DB_DATA_REG" x="131" y="0" w="22" h="4.5" pipeline="PP_STAMPA" field="DATA_REG" blankWhenZero="1"/>
  <field name="DB_QTA" x="160" y="0" w="25" h="4.5" align="right" pipeline="PP_STAMPA" field="QTA" format="#0.000" blankWhenZero="1"/>
  <field name="DB_IMPORTO" x="186" y="0" w="30" h="4.5" align="right" pipeline="PP_STAMPA" field="IMPORTO" format="#,0.00" blankWhenZero="1"/>
  <field name="DB_IMPORTO_DS" x="186" y="0" w="30" h="4.5" align="right" expression="&quot;&quot;"/>
  <field name="DB_COSTO" x="217" y="0" w="30" h="4.5" align="right" expression="IIF(PP_STAMPA.QTA == 0, 0, PP_STAMPA.IMPORTO / PP_STAMPA.QTA)" format="#,0.00" blankWhenZero="1"/>
 </band>
 <band kind="groupFooter" group="GR_FORNITORE" height="6">
  <label name="LBS_TOTFOR" x="100" y="1" w="50" h="4.5" bold="1"><text>Totale Fornitore</text></label>
  <calc name="CT_QTA_F" x="160" y="1" w="25" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="QTA" calc="sum" format="#0.000" blankWhenZero="1" reset="GR_FORNITORE"/>
  <calc name="CT_IMPORTO_F" x="186" y="1" w="30" h="4.5" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00" blankWhenZero="1" reset="GR_FORNITORE"/>
 </band>
 <band kind="summary" height="7">
  <label name="LBS_TOTGEN" x="100" y="1" w="50" h="5" bold="1"><text>Totale Generale</text></label>
  <calc name="CT_QTA" x="160" y="1" w="25" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="QTA" calc="sum" format="#0.000" blankWhenZero="1" reset="report"/>
  <calc name="CT_IMPORTO" x="186" y="1" w="30" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="IMPORTO" calc="sum" format="#,0.00" blankWhenZero="1" reset="report"/>
 </band>
</report>
)~");
}

} // namespace vorn
