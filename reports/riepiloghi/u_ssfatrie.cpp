/*
 * Builds a summary of customer or supplier documents and prints it document by document or
 * totalled per causal. CB_SELEZIONE picks the side, resets the fields that depend on it and
 * reloads the grid of causals, whose ticks Controlli checks before a run. Interroga then runs a
 * numbered chain of SQL statements on one connection: each document source fills a # table through
 * one shared column list, these merge into #FAT, and from it come the totals per account
 * (m_partite) and the final rows. Etichette, Prepara_stampa and Pipeline_stampa carry the results
 * to a report, whose built-in layouts are assembled here as XML.
 */
#include "reports/riepiloghi/u_ssfatrie.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/liste/liste.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

namespace vorn {

// The destructor sets this back to null when it still points at the form being destroyed.
TFM_SSFATRIE *FM_SSFATRIE = nullptr;

namespace {

// One source of the document rows: its alias, its expressions from TIPO on.
struct Fonte_riepilogo
{
    // Each text in this struct is an SQL expression pasted as it stands into the SELECT, so it has
    // to use the aliases of the source's FROM: M, F or R for the document, C for the causal, T for
    // TOTFAT, N for the customer or supplier.
    QString numero{}, data{}, causale{}, sigla{}, conto{}; // conto: the alias of MMCC and SSSS
    QString negativo{};                                    // the credit-note test ("" never)
    QString tipo{}, colli_peso{};                          // colli_peso: "" gives 0
    // A source lacking one of these fields still has to supply a value of the same kind, since the
    // column exists for all of them: the number becomes 0 and the date repeats the document's own
    // date, as the receipts do with R.DATA for DATARIFIVA and DCONTRA.
    QString lavoffic{}, datarifiva{}, ncontra{}, dcontra{}, tprov{};
    // When false the four columns are still selected, as 0, because the merged table needs them
    // from each source.
    bool spedizione = false; // TCONTRASSE, TCOSTOTRA, PESOCOLLI, METRICUBI of the invoice
    QString tese{};          // "" none; "F" negated by negativo; "R" as it is
    // When true the twelve triples MMCCn, SSSSn and I_IMPn are read from T, so the source must
    // join TOTFAT. When false all 36 columns are 0.
    bool partite = false;    // the hand-over record's account slots
    QString stato{};
};

// Turns an amount negative on a credit note, so that plain sums over the list subtract it: with
// the invoices' test, a TGEN of 122 on a type N causal is selected as -122. A source with no such
// test gets the expression unchanged.
QString segnato(const Fonte_riepilogo &f, const QString &x)
{
    return f.negativo.isEmpty() ? x : QStringLiteral("IIF(%1,-%2,%2)").arg(f.negativo, x);
}

// Counts quantities and shipping costs as 0 on a credit note instead of negating them: 3 packages
// on a credit note add nothing to the total, where the amounts of the same document are
// subtracted.
QString azzerato(const Fonte_riepilogo &f, const QString &x)
{
    return f.negativo.isEmpty() ? x : QStringLiteral("IIF(%1,0,%2)").arg(f.negativo, x);
}

// The document row's columns of a source, in the order every source shares.
QString colonneRiepilogo(const Fonte_riepilogo &f, bool dettagliata)
{
    // The fields below are qualified with the alias of the document itself, so its table must own
    // COMMESSA, the discounts and the totals TMER to TGEN.
    const QString a = f.conto;
    // NUMERO, DATA and CODCAUSA must stay in the first three places: the statements in Interroga
    // sort by position (ORDER BY 1,2,3, or 2,1,3 for the suppliers), and the sources are merged
    // with SELECT *, which pairs columns by position and not by name.
    QStringList c{f.numero + QStringLiteral(" AS NUMERO"),    f.data + QStringLiteral(" AS DATA"),
                  f.causale + QStringLiteral(" AS CODCAUSA"), f.sigla + QStringLiteral(" AS SIGLA"),
                  a + QStringLiteral(".MMCC AS MMCC"),        a + QStringLiteral(".SSSS AS SSSS"),
                  f.tipo + QStringLiteral(" AS TIPO")};
    // Only the invoices name an alias here; for the other sources both columns are the constant 0.
    for (const char *x : {"COLLI", "PESO"})
        c << (f.colli_peso.isEmpty() ? QStringLiteral("0")
                                     : azzerato(f, f.colli_peso + QLatin1Char('.') + QString::fromLatin1(x))) +
                 QStringLiteral(" AS ") + QString::fromLatin1(x);
    c << f.lavoffic + QStringLiteral(" AS N_LAVOFFIC") << f.datarifiva + QStringLiteral(" AS DATARIFIVA")
      << a + QStringLiteral(".COMMESSA AS COMMESSA") << f.ncontra + QStringLiteral(" AS NCONTRA")
      << f.dcontra + QStringLiteral(" AS DCONTRA");
    for (const char *x : {"SCONTO1", "SCONTO2", "SCONTOPAG"})
        c << a + QLatin1Char('.') + QString::fromLatin1(x) + QStringLiteral(" AS ") + QString::fromLatin1(x);
    c << f.tprov + QStringLiteral(" AS TPROV");
    // The money totals follow the sign of the document. TPROV is not among them: its source passes
    // an expression that already carries the sign.
    for (const char *x : {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"})
        c << segnato(f, a + QLatin1Char('.') + QString::fromLatin1(x)) + QStringLiteral(" AS ") +
                 QString::fromLatin1(x);
    for (const char *x : {"TCONTRASSE", "TCOSTOTRA", "PESOCOLLI", "METRICUBI"})
        c << (f.spedizione ? azzerato(f, a + QLatin1Char('.') + QString::fromLatin1(x)) : QStringLiteral("0")) +
                 QStringLiteral(" AS ") + QString::fromLatin1(x);
    // A slot of the hand-over record with a VAT code and no VAT is exempt.
    for (int n = 1; n <= 6; ++n) {
        // Slot by slot, the taxable amount T_IMPn counts only when C_IVAn is filled and T_IVAn is
        // zero or null. With T_IMP2 = 100 and T_IVA2 = 0, TESE2 is 100, or -100 on an invoice
        // source's credit note; with T_IVA2 = 22 it is 0. The final statement adds the six slots
        // into TESE.
        QString e = QStringLiteral("0");
        if (!f.tese.isEmpty()) {
            const QString imp = QStringLiteral("T.T_IMP%1").arg(n);
            e = QStringLiteral("IIF((T.C_IVA%1 IS NOT NULL) AND (TRIM(T.C_IVA%1)<>'') AND ((T.T_IVA%1=0) OR "
                               "(T.T_IVA%1 IS NULL)) AND (%2 IS NOT NULL),%3,0)")
                    .arg(n)
                    .arg(imp, f.tese == u"F" ? segnato(f, imp) : imp);
        }
        c << e + QStringLiteral(" AS TESE%1").arg(n);
    }
    c << QStringLiteral("UPPER(C.[DESC]) AS DCAUSALE");
    // The name is selected only for the detailed list. All sources of one run get the same flag,
    // so their columns still match when they are merged.
    if (dettagliata)
        c << QStringLiteral("N.RAG_SOC AS RAG_SOC");
    // The twelve account slots, later unfolded into rows of #PAR. The amount is negated on credit
    // notes, so an account's total is net of them.
    for (int n = 1; n <= 12; ++n) {
        if (f.partite)
            c << QStringLiteral("T.MMCC%1 AS MMCC%1").arg(n) << QStringLiteral("T.SSSS%1 AS SSSS%1").arg(n)
              << segnato(f, QStringLiteral("T.I_IMP%1").arg(n)) + QStringLiteral(" AS I_IMP%1").arg(n);
        else
            c << QStringLiteral("0 AS MMCC%1").arg(n) << QStringLiteral("0 AS SSSS%1").arg(n)
              << QStringLiteral("0 AS I_IMP%1").arg(n);
    }
    c << f.stato + QStringLiteral(" AS STATODOC");
    return c.join(QStringLiteral(",\n"));
}

// The types of the computed columns of a source's list ("expr AS NAME"
// items): numbers as their values would type them, the causal's name as
// its field, the state as its longest text. Plain fields and literals keep
// their own; with every column typed the rows go straight into the table.
std::vector<SqlColumnHint> tipiRiepilogo(const QString &colonne)
{
    // A bare field behind a one-letter alias, brackets allowed: F.NUMERO matches, while
    // UPPER(C.[DESC]) or IIF(...) does not and so needs a type.
    static const QRegularExpression campo(QStringLiteral("^[A-Z]\\.\\[?[A-Z_0-9]+\\]?$"));
    // A number or a quoted text with no quote inside it, such as 0, 3 or '***'.
    static const QRegularExpression letterale(QStringLiteral("^(-?[0-9.]+|'[^']*')$"));
    std::vector<SqlColumnHint> t;
    // Splitting works because colonneRiepilogo joins its items with a comma and a line break,
    // while the commas inside an IIF have no break after them. A new expression must not contain
    // that pair, or it would be cut in two.
    for (const QString &c : colonne.split(QStringLiteral(",\n"))) {
        // The last " AS " is the one before the column's name. For "IIF(x,-F.TMER,F.TMER) AS TMER"
        // the expression ends before it and the name starts four characters later.
        const qsizetype as = c.lastIndexOf(QStringLiteral(" AS "));
        if (as < 0)
            continue;
        const QString e = c.left(as).trimmed(), nome = c.mid(as + 4).trimmed();
        if (campo.match(e).hasMatch() || letterale.match(e).hasMatch())
            continue;
        // The name goes through UPPER and the state through IIF, so neither is a plain field.
        // Eight characters hold the longest state, "Da cont."; a longer text in a source's stato
        // needs a wider size here.
        if (nome == u"DCAUSALE")
            t.push_back({nome.toStdString(), 'C', 40, 0});
        else if (nome == u"STATODOC")
            t.push_back({nome.toStdString(), 'C', 8, 0});
        else
            t.push_back({nome.toStdString(), 'N', 20, 4});
    }
    return t;
}

// Gives the codes of the ticked causals whose type is in tipi, or with esclusi those whose type is
// not. With "IV" and true, a ticked causal of type N is taken and one of type V is not; with "V"
// and false it is the reverse. Rows with a code of 0 or less are dropped.
std::vector<int64_t> codiciDeiTipi(const std::vector<Causale_griglia> &righe, const QString &tipi, bool esclusi)
{
    std::vector<int64_t> c;
    for (const Causale_griglia &r : righe)
        if (r.seleziona && r.codice > 0 && (tipi.contains(r.tipo) != esclusi))
            c.push_back(r.codice);
    return c;
}

} // namespace

// The archives this form reads, opened by formShow. causamag feeds the grid of causals, clienti
// and fornitor the accounts of the two sides, desccom the search of a job, and tipostat serves
// both the status and the category.
struct TFM_SSFATRIE::Tabelle
{
    Tabella catalogo{QStringLiteral("TABM2")}, causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")},
        fornitor{QStringLiteral("FORNITOR")}, desccom{QStringLiteral("DESCCOM")}, tipostat{QStringLiteral("TIPOSTAT")};
};

// Creates the fields but gives them no starting values: dates, ticks and causals need the
// archives, so they come from Azzera_variabili once formShow has opened them. The base receives
// the detailed layout as the built-in one; the cumulative layout is put in its place by
// Prepara_stampa.
TFM_SSFATRIE::TFM_SSFATRIE(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSFATRIE"),
                    .titolo = QStringLiteral("Documenti - Riepilogo"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Documenti - Riepilogo.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Riepilogo Documenti"),
                    .vuoto = QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."),
                    .margini = true,
                    .interno = &TFM_SSFATRIE::Layout_dettagliata,
                    .designer_interno = true}),
      m_t(std::make_unique<Tabelle>()), m_partite(std::make_unique<SqlRowSet>())
{
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    CB_SELEZIONE = combo("CB_SELEZIONE", {QStringLiteral("Cliente"), QStringLiteral("Fornitore")});
    // The signal activated comes from a choice by the user and not from setCurrentIndex, so code
    // that sets the index must call CB_SELEZIONEChange itself, as Azzera_variabili does.
    QObject::connect(CB_SELEZIONE, &QComboBox::activated, this, [this] { CB_SELEZIONEChange(); });
    Riga(QStringLiteral("Selezione"), {CB_SELEZIONE, Image4});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale"),
         {ME_DATAINI, new QLabel(QStringLiteral("Data finale"), dxTS_DATI), ME_DATAFIN});
    CB_STATO = combo("CB_STATO",
                     {QStringLiteral("Tutti"), QStringLiteral("Da contabilizzare"), QStringLiteral("Contabilizzato")});
    CB_TIPOLISTA = combo("CB_TIPOLISTA", {QStringLiteral("Dettagliata"), QStringLiteral("Riepilogativa")});
    Riga(QStringLiteral("Stato"), {CB_STATO, new QLabel(QStringLiteral("Tipo lista"), dxTS_DATI), CB_TIPOLISTA});
    Campi_cliente(&m_t->clienti);
    LB_D_CLIFOR = Didascalia_cliente();
    LB_D_CLIFOR->setObjectName(QStringLiteral("LB_D_CLIFOR"));
    BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca la ragione sociale"));
    // Builds the row of a searchable code: field, button and description. The button and the label
    // are returned through the references b and d, which are the form's members, so Cerca can use
    // them later. The click captures the field by value, as the lambda outlives this call.
    auto codice = [this](QLineEdit *e, const char *pulsante, const char *etichetta, ui::LookupButton *&b,
                         ui::DescLabel *&d, const QString &titolo, const QString &suggerimento) {
        b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(pulsante));
        // Without a focus policy the button leaves the focus where it was, so a click does not by
        // itself count as leaving the code field, which would start the other search through
        // Uscita_campo.
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolTip(suggerimento);
        d = Descrizione(etichetta);
        QObject::connect(b, &QToolButton::clicked, this, [this, e] { Cerca(e, true); });
        Riga(titolo, {e, b, d});
    };
    AE_COMMESSA = Numero("AE_COMMESSA", 7);
    codice(AE_COMMESSA, "BTR_COMMESSA", "LB_D_COMMESSA", BTR_COMMESSA, LB_D_COMMESSA, QStringLiteral("Commessa"),
           QStringLiteral("Ricerca la commessa"));
    ED_STATUS = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_STATUS"), 2);
    codice(ED_STATUS, "BTR_STATUS", "LB_D_STATUS", BTR_STATUS, LB_D_STATUS, QStringLiteral("Status"),
           QStringLiteral("Ricerca lo status"));
    ED_CATEGORIA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_CATEGORIA"), 2);
    codice(ED_CATEGORIA, "BTR_CATEGORIA", "LB_D_CATEGORIA", BTR_CATEGORIA, LB_D_CATEGORIA, QStringLiteral("Categoria"),
           QStringLiteral("Ricerca la categoria"));
    RB_FATTURE = new QCheckBox(QStringLiteral("Fatture e Note di Credito"), dxTS_DATI);
    RB_RICEVUTE = new QCheckBox(QStringLiteral("Ricevute Fiscali"), dxTS_DATI);
    RB_VENDITE = new QCheckBox(QStringLiteral("Vendite al dettaglio"), dxTS_DATI);
    RB_FATTURE->setObjectName(QStringLiteral("RB_FATTURE"));
    RB_RICEVUTE->setObjectName(QStringLiteral("RB_RICEVUTE"));
    RB_VENDITE->setObjectName(QStringLiteral("RB_VENDITE"));
    Riga(QStringLiteral("TIPO DOCUMENTO"), {RB_FATTURE, RB_RICEVUTE, RB_VENDITE});
    RB_RIEPILOGO = new QCheckBox(QStringLiteral("Riepilogo per codice contabile"), dxTS_DATI);
    RB_RIEPILOGO->setObjectName(QStringLiteral("RB_RIEPILOGO"));
    Riga(QString(), {RB_RIEPILOGO});
    // As clicked is not emitted by setChecked, the resets in CB_SELEZIONEChange do not reload the
    // causals once per box; that method reloads them itself at its end. For the suppliers the
    // boxes play no part in the choice of causals.
    for (QCheckBox *b : {RB_FATTURE, RB_RICEVUTE, RB_VENDITE})
        QObject::connect(b, &QCheckBox::clicked, this, [this] {
            if (!Fornitori())
                selezionalecausali();
        });
    // The causals and their ticks live in the grid's rows: nothing else reads
    // them, so no shared work file is kept for them.
    m_causali = std::make_unique<Griglia_causali>(
        dxTS_DATI, Griglia_causali::Didascalie{.banda = QStringLiteral("Causali"),
                                               .seleziona = QStringLiteral("Sel."),
                                               .numero = QStringLiteral("N°"),
                                               .descrizione = QStringLiteral("Descrizione")});
    Riga(QString(), {m_causali->DBG_CAU});
    resize(640, 600);
}

TFM_SSFATRIE::~TFM_SSFATRIE()
{
    // The pointer is cleared only if it is this form, so destroying one instance does not lose
    // another that has been registered since.
    if (FM_SSFATRIE == this)
        FM_SSFATRIE = nullptr;
}

bool TFM_SSFATRIE::formShow()
{
    // The reset comes after the opening because it reads the company record and loads the causals.
    // If the archives do not open, the form reports failure and its fields are left untouched.
    Tabelle &t = *m_t;
    if (!Apri_archivi(false, {&t.causamag, &t.clienti, &t.fornitor, &t.desccom, &t.tipostat, &Ditta()}, {}, t.catalogo,
                      true))
        return false;
    Azzera_variabili();
    return true;
}

bool TFM_SSFATRIE::Fornitori() const
{
    // Index 1 is the second entry of CB_SELEZIONE. Pipeline_stampa passes the same index to the
    // report, so the order of the entries must not change.
    return CB_SELEZIONE->currentIndex() == 1;
}

void TFM_SSFATRIE::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // Drops the account totals of an earlier run, which would otherwise stay available to the
    // print.
    m_partite->clear();
    // The default period is re-read from the company record at each reset; with no record both
    // dates start empty.
    Ditta().Refresh();
    Ditta().GoTop();
    ME_DATAINI->setDate(Ditta().Eof() ? QDate() : Ditta().GetDate("DI_DATAILA"));
    ME_DATAFIN->setDate(Ditta().Eof() ? QDate() : Ditta().GetDate("DI_DATAFLA"));
    CB_SELEZIONE->setCurrentIndex(0);
    // Called by hand because setting the index above emits no activated. It also loads the
    // causals, so the grid is ready when the form appears.
    CB_SELEZIONEChange();
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

// Clears what belongs to one side only: the account code, since the same numbers name another
// party in the other table, and the category, which is a filter of the customers. It ends by
// reloading the causals, which differ by side.
void TFM_SSFATRIE::CB_SELEZIONEChange()
{
    const bool f = Fornitori();
    AE_MMCC->clear();
    AE_SSSS->clear();
    LB_D_CLIENTE->setText(QString());
    ED_CATEGORIA->clear();
    LB_D_CATEGORIA->setText(QString());
    // The invoice box is ticked for the suppliers too, although it is disabled there: Controlli
    // wants at least one document type ticked and does not ask which side is chosen.
    RB_FATTURE->setChecked(true);
    for (QCheckBox *b : {RB_RICEVUTE, RB_VENDITE, RB_RIEPILOGO})
        b->setChecked(false);
    for (QWidget *w : std::initializer_list<QWidget *>{ED_CATEGORIA, BTR_CATEGORIA, RB_FATTURE, RB_RICEVUTE, RB_VENDITE,
                                                       RB_RIEPILOGO})
        w->setEnabled(!f);
    // Null goes back to the customers. This comes before the reload, so the base's account fields
    // and the grid end on the same side.
    Lato_fornitori(f ? &m_t->fornitor : nullptr);
    selezionalecausali();
}

// Loads the grid with the causals that can occur in the chosen documents. Its tests mirror the
// fixed conditions of the statements in Interroga (CAR_VALORE and CLI_FOR, AGG_TF, GIACENZA), so a
// change to one must be made in the other, or the user could tick causals that find nothing.
void TFM_SSFATRIE::selezionalecausali()
{
    if (Fornitori()) {
        m_causali->Carica(m_t->causamag, QStringLiteral("C"), [](Tabella &c) {
            return !c.GetTrimString("CAR_VALORE").isEmpty() && c.GetTrimString("CLI_FOR").toUpper() == u"F";
        });
        return;
    }
    QString tipi;
    if (RB_FATTURE->isChecked())
        tipi += QStringLiteral("FARDHKNL");
    if (RB_RICEVUTE->isChecked())
        tipi += QLatin1Char('I');
    if (RB_VENDITE->isChecked())
        tipi += QLatin1Char('V');
    m_causali->Carica(m_t->causamag, tipi, [](Tabella &c) {
        const QString tipo = c.GetTrimString("TIPO").toUpper();
        // Retail causals have to take goods out of stock; the others have to be marked as updating
        // the invoice totals, as the statements on FATTURE and RICEVUTE also require.
        return tipo == u"V" ? c.GetTrimString("GIACENZA") == u"-" : c.GetTrimString("AGG_TF").toUpper() == u"S";
    });
}

int TFM_SSFATRIE::Lista_clienti(Tabella &t)
{
    return Apri_lista_conti(t, Mmcc(), Ssss(), Fornitori() ? QStringLiteral("Fornitore") : QStringLiteral("Cliente"),
                            QStringLiteral("Cliente"), true);
}

// Looks a code up and fills in its description. With lista false, on leaving a field, it tries the
// typed code and falls back to the list; with lista true, from a button, it goes to the list
// directly. Job numbers take the first branch; status and category share the rest.
void TFM_SSFATRIE::Cerca(QWidget *w, bool lista)
{
    Tabelle &t = *m_t;
    if (w == AE_COMMESSA) {
        const int n = Stringa_in_intero(AE_COMMESSA->text());
        // A job of 0 means no filter, so leaving the field empty clears the description and opens
        // nothing.
        if (n == 0 && !lista) {
            LB_D_COMMESSA->setText(QString());
            return;
        }
        QString descrizione;
        int trovato = 0;
        // A job that exists shows its description; one not found opens the list.
        if (Cerca_commessa(n, descrizione, trovato, lista, &t.desccom) > 0) {
            AE_COMMESSA->setText(QString::number(trovato));
            LB_D_COMMESSA->setText(descrizione);
        } else if (!lista) {
            // The recursion is one level deep: the second call has lista true and cannot come back
            // to this branch. If it finds nothing either, the last branch empties the field, so an
            // unknown job does not remain as a filter.
            Cerca(w, true);
        } else {
            AE_COMMESSA->clear();
            LB_D_COMMESSA->setText(QString());
        }
        return;
    }
    // The cast has no check, so w must be one of the two code fields; whatever is not ED_STATUS is
    // treated as the category.
    auto *e = static_cast<QLineEdit *>(w);
    ui::DescLabel *d = w == ED_STATUS ? LB_D_STATUS : LB_D_CATEGORIA;
    if (e->text().trimmed().isEmpty() && !lista) {
        d->setText(QString());
        return;
    }
    QString descrizione, trovato;
    // The columns of the list, built once and shared by status and category, since both are read
    // from the same table.
    static const std::vector<Colonna_lista_generica> colonne{
        {.campo = QStringLiteral("CODICE"),
         .didascalia = QStringLiteral("Codice"),
         .larghezza = 60,
         .ordine = 1,
         .chiave = QStringLiteral("UPPER(\"°\")")},
        {.campo = QStringLiteral("DESC"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 230}};
    if (Cerca_status_clifor(e->text().trimmed(), descrizione, trovato, lista, &t.tipostat,
                            w == ED_STATUS ? QStringLiteral("Status") : QStringLiteral("Categoria"), &colonne) > 0) {
        // The code is kept in upper case, as Interroga also upper-cases it before comparing.
        e->setText(trovato.toUpper());
        d->setText(descrizione);
    } else if (!lista) {
        // A code not in the table opens its list.
        Cerca(w, true);
        // The inner call has already set text, description and focus, so nothing is left to do
        // here.
        return;
    } else {
        e->clear();
        d->setText(QString());
    }
    e->setFocus();
}

void TFM_SSFATRIE::Uscita_campo(QWidget *w, bool cambiato)
{
    // These three fields are searched only when their text has changed, so passing through one
    // does not repeat the search or open a list. The base handles the remaining fields, and these
    // when unchanged.
    if (cambiato && (w == AE_COMMESSA || w == ED_STATUS || w == ED_CATEGORIA)) {
        Cerca(w, false);
        return;
    }
    Lista_stampa::Uscita_campo(w, cambiato);
}

bool TFM_SSFATRIE::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The grid of causals gets the key first; a key it does not use goes on to the base.
    if (w == m_causali->DBG_CAU && m_causali->DBG_CAUKeyDown(e))
        return true;
    return Lista_stampa::inputKeyDown(w, e);
}

// Runs before the query and also prepares the description of the chosen causals that Etichette
// prints. At the first failed check it shows a message, returns false and, for the document types
// and causals, puts the focus on the control to correct.
bool TFM_SSFATRIE::Controlli()
{
    // A start with no end runs to the open end, as in the other lists.
    if (!Date_in_ordine(ME_DATAINI, ME_DATAFIN))
        return false;
    if (!RB_FATTURE->isChecked() && !RB_RICEVUTE->isChecked() && !RB_VENDITE->isChecked()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un tipo di documento."));
        RB_FATTURE->setFocus();
        return false;
    }
    const std::vector<Causale_griglia> righe = m_causali->Righe();
    m_elenco_causali.clear();
    // Becomes true as soon as one row is left out. Etichette prints the causals only then, since
    // with all of them ticked there is no restriction to report.
    m_parziale = false;
    for (const Causale_griglia &r : righe) {
        if (!r.seleziona || r.codice <= 0) {
            m_parziale = true;
            continue;
        }
        // The first description keeps its case and the following ones are lowered. With 1/Vendita
        // and 5/Reso ticked and 2 not, the text is "Causale : 1/Vendita - 5/reso".
        m_elenco_causali += m_elenco_causali.isEmpty()
                                ? QStringLiteral("Causale : ") + QString::number(r.codice) + u'/' + r.descrizione
                                : QStringLiteral(" - ") + QString::number(r.codice) + u'/' + r.descrizione.toLower();
    }
    // Each chosen document type needs a causal of its own: with invoices and receipts ticked but
    // only invoice causals selected, the receipts would give an empty source, so the run is
    // refused. The type tests must match those that Interroga uses to split the same rows.
    auto nessuna = [&righe](const QString &tipi, bool esclusi) { return codiciDeiTipi(righe, tipi, esclusi).empty(); };
    QString errore;
    if (Fornitori() && nessuna(QStringLiteral("C"), false))
        errore = QStringLiteral("ATTENZIONE ! Selezionare almeno una causale da elaborare per i Fornitori");
    else if (!Fornitori() && RB_FATTURE->isChecked() && nessuna(QStringLiteral("IV"), true))
        errore = QStringLiteral("ATTENZIONE ! Selezionare almeno una causale da elaborare per le Fatture/Note di "
                                "Credito");
    else if (!Fornitori() && RB_RICEVUTE->isChecked() && nessuna(QStringLiteral("I"), false))
        errore = QStringLiteral("ATTENZIONE ! Selezionare almeno una causale da elaborare per le Ricevute Fiscali");
    else if (!Fornitori() && RB_VENDITE->isChecked() && nessuna(QStringLiteral("V"), false))
        errore = QStringLiteral("ATTENZIONE ! Selezionare almeno una causale da elaborare per le Vendite al "
                                "Dettaglio");
    if (!errore.isEmpty()) {
        Mostra_messaggio(errore);
        m_causali->DBG_CAU->setFocus();
        return false;
    }
    return true;
}

void TFM_SSFATRIE::Istruzione(QString &, std::vector<SqlValue> &) const
{
    // The run is the chain of Interroga.
}

// Reads the choices from the form, writes the # tables and leaves two results: the account totals
// in m_partite and the list in Righe_esecuzione(). Suppliers have one source written directly to
// #FAT; customers have up to three that are merged into it. A failed statement shows its message
// and ends the run with false.
bool TFM_SSFATRIE::Interroga()
{
    const bool fornitori = Fornitori(), dettagliata = CB_TIPOLISTA->currentIndex() == 0;
    // The boxes count for the customers only. The invoice box stays ticked on the supplier side,
    // so without the test on fornitori the customer statements would be chosen there too.
    const bool fatture = !fornitori && RB_FATTURE->isChecked(), ricevute = !fornitori && RB_RICEVUTE->isChecked(),
               vendite = !fornitori && RB_VENDITE->isChecked(), riepilogo = !fornitori && RB_RIEPILOGO->isChecked();
    const std::vector<Causale_griglia> causali = m_causali->Righe();
    const int mmcc = Mmcc(), ssss = Ssss(), commessa = Stringa_in_intero(AE_COMMESSA->text());
    const QString status = ED_STATUS->text().trimmed().toUpper(), categoria = ED_CATEGORIA->text().trimmed().toUpper();
    const QString conti = fornitori ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI");

    // The whole chain has to run on this connection, because later statements read the # tables
    // that earlier ones created on it.
    SqlConnection c;
    Prepara_connessione_archivi(c);
    if (!c.connect()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 1.\nFine Lavoro.\n\n") + c.lastError());
        return false;
    }
    // One statement of the chain: its status text, its number in the message.
    auto passo = [&](int numero, const QString &stato, const QString &sql, const std::vector<SqlValue> &valori,
                     SqlRowSet *righe, const std::vector<SqlColumnHint> &tipi = {}) {
        SB_INFO->setPanelText(0, stato);
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
        // Lets the status text be painted before a statement that may take long. User input is
        // held back, so the choices cannot change and a second run cannot start in the middle of
        // the chain.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // The types apply to the statement that follows, so they are set just before it.
        if (!tipi.empty())
            c.setIntoHints(tipi);
        // With a row set the statement's rows are read into it; without one the statement is only
        // executed, as those that write a # table are.
        const bool ok = righe ? c.open(sql, *righe, valori) : c.exec(sql, nullptr, valori);
        if (!ok)
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL %1.\nFine Lavoro.\n\n").arg(numero) + sql +
                QStringLiteral("\n\n") + c.lastError());
        return ok;
    };
    // An intermediate table no later statement reads, given back at once.
    auto elimina = [&](int numero, const QString &tabella) {
        const QString sql = QStringLiteral("DROP TABLE ") + tabella;
        if (c.exec(sql))
            return true;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL %1.\nFine Lavoro.\n\n").arg(numero) +
                         sql + QStringLiteral("\n\n") + c.lastError());
        return false;
    };
    // The filters every source takes, on its alias and date.
    auto filtri = [&](Condizioni_sql &k, const QString &alias, const QString &data, bool stato, bool cat,
                      const QString &campo_causale, const std::vector<int64_t> &codici) {
        k.Intervallo_date(data, ME_DATAINI->date(), ME_DATAFIN->date());
        // The null test covers documents that have no TOTFAT row: the outer join leaves their
        // status null, and they count as still to be posted.
        if (stato && CB_STATO->currentIndex() == 1)
            k.Fissa(QStringLiteral("T.STATUS<=0 OR T.STATUS IS NULL"));
        else if (stato && CB_STATO->currentIndex() == 2)
            k.Fissa(QStringLiteral("T.STATUS>0"));
        // No code of this kind means no document, not all of them: the condition 1=0 keeps the
        // source empty while its table is still created with its columns.
        if (codici.empty())
            k.Fissa(QStringLiteral("1=0"));
        else
            k.In_interi(campo_causale, codici);
        // An account needs both parts; with only one filled in, the list is not restricted by
        // account.
        if (mmcc > 0 && ssss > 0) {
            k.Uguale_intero(alias + QStringLiteral(".MMCC"), mmcc);
            k.Uguale_intero(alias + QStringLiteral(".SSSS"), ssss);
        }
        if (commessa > 0)
            k.Uguale_intero(alias + QStringLiteral(".COMMESSA"), commessa);
        k.Uguale_testo(QStringLiteral("N.STATUS"), status, true);
        if (cat)
            k.Uguale_testo(QStringLiteral("N.CATEGORIA"), categoria, true);
    };
    auto join_conto = [&](const QString &alias) {
        return QStringLiteral(" LEFT OUTER JOIN ") + conti +
               QStringLiteral(" N ON (%1.MMCC=N.MMCC AND %1.SSSS=N.SSSS) ").arg(alias);
    };
    const std::vector<int64_t> cod_fatture = codiciDeiTipi(causali, QStringLiteral("IV"), true);
    const std::vector<int64_t> cod_ricevute = codiciDeiTipi(causali, QStringLiteral("I"), false);
    const std::vector<int64_t> cod_vendite = codiciDeiTipi(causali, QStringLiteral("V"), false);
    // Posted means a status above 0, the same limit as the filter on CB_STATO; a null status falls
    // to 'Da cont.'.
    const QString stato_doc = QStringLiteral("IIF(T.STATUS>0,'Contab.','Da cont.')");
    QStringList unione;
    if (fornitori) {
        // Supplier documents come from the stock movements of type C. A causal with CAR_VALORE '-'
        // makes the row type 2 and its amounts negative. A movement without a matching TOTFAT row
        // has T.NUMERO null and shows '***', which sets it apart from one still to be posted.
        const Fonte_riepilogo f{.numero = QStringLiteral("M.N_DOCUMENT"),
                                .data = QStringLiteral("M.DATA_DOC"),
                                .causale = QStringLiteral("M.CAUSALE"),
                                .sigla = QStringLiteral("''"),
                                .conto = QStringLiteral("M"),
                                .negativo = QStringLiteral("C.CAR_VALORE='-'"),
                                .tipo = QStringLiteral("IIF(C.CAR_VALORE='-',2,1)"),
                                .lavoffic = QStringLiteral("0"),
                                .datarifiva = QStringLiteral("M.DATA_DOC"),
                                .ncontra = QStringLiteral("0"),
                                .dcontra = QStringLiteral("M.DATA_DOC"),
                                .tprov = QStringLiteral("0"),
                                .stato = QStringLiteral("IIF(T.STATUS>0,'Contab.',IIF(T.NUMERO>0,'Da cont.','***'))")};
        // p collects the values while k collects the conditions that use them, so both must be
        // complete before p.Valori() goes to the statement.
        Parametri_sql p;
        Condizioni_sql k(p);
        k.Fissa(QStringLiteral("M.N_DOCUMENT>0 AND M.CAUSALE>0 AND M.TIPO='C' AND C.CAR_VALORE IS NOT NULL AND "
                               "M.MMCC>0 AND M.SSSS>0 AND UPPER(C.CLI_FOR)='F'"));
        // The period is tested on the registration date, whereas the DATA column shows the date of
        // the document.
        filtri(k, QStringLiteral("M"), QStringLiteral("M.DATA_REG"), false, false, QStringLiteral("M.CAUSALE"),
               codiciDeiTipi(causali, QStringLiteral("C"), false));
        // DISTINCT folds rows that the joins repeat with equal values. The names follow the alias
        // list of colonneRiepilogo, and #FAT is the table that the rest of the chain reads.
        const QString sql =
            QStringLiteral("SELECT DISTINCT ") + colonneRiepilogo(f, dettagliata) +
            QStringLiteral(" INTO #FAT FROM MOVMAG M LEFT OUTER JOIN CAUSAMAG C ON (M.CAUSALE=C.CODICE) LEFT OUTER "
                           "JOIN TOTFAT T ON (T.NUMERO=M.N_DOCUMENT AND T.DATA=M.DATA_DOC AND T.MMCC_CLI=M.MMCC AND "
                           "T.SSSS_CLI=M.SSSS AND T.TIPO='CF')") +
            join_conto(QStringLiteral("M")) + k.Where() + QStringLiteral(" ORDER BY 2,1,3");
        // The types are derived from the same column list as the SELECT, so each name matches a
        // column that is really there.
        if (!passo(12, QStringLiteral(" Riepilogo Fatture"), sql, p.Valori(), nullptr,
                   tipiRiepilogo(colonneRiepilogo(f, dettagliata))))
            return false;
    } else {
        if (fatture) {
            // Causals of type N and Z are the credit notes. The same test sets the row type to 2
            // and decides the sign of the amounts, so the two cannot disagree.
            const QString neg = QStringLiteral("UPPER(F.TIPO_CAUSA) IN ('N','Z')");
            const Fonte_riepilogo f{.numero = QStringLiteral("F.NUMERO"),
                                    .data = QStringLiteral("F.DATA"),
                                    .causale = QStringLiteral("F.CODCAUSA"),
                                    .sigla = QStringLiteral("F.SIGLA"),
                                    .conto = QStringLiteral("F"),
                                    .negativo = neg,
                                    .tipo = QStringLiteral("IIF(%1,2,1)").arg(neg),
                                    .colli_peso = QStringLiteral("F"),
                                    .lavoffic = QStringLiteral("F.N_LAVOFFIC"),
                                    .datarifiva = QStringLiteral("F.DATARIFIVA"),
                                    .ncontra = QStringLiteral("F.NCONTRA"),
                                    .dcontra = QStringLiteral("F.DCONTRA"),
                                    .tprov = QStringLiteral("IIF(%1,-F.TPROV,F.TPROV)").arg(neg),
                                    .spedizione = true,
                                    .tese = QStringLiteral("F"),
                                    .partite = true,
                                    .stato = stato_doc};
            Parametri_sql p;
            Condizioni_sql k(p);
            k.Fissa(QStringLiteral("F.NUMERO>0 AND F.CODCAUSA>0 AND UPPER(C.AGG_TF)='S'"));
            filtri(k, QStringLiteral("F"), QStringLiteral("F.DATA"), true, true, QStringLiteral("F.CODCAUSA"),
                   cod_fatture);
            // TOTFAT is matched on number, date and causal together. The result goes to #DOC and
            // not straight to #FAT, because the instalments below are collected for these invoices
            // only.
            const QString sql = QStringLiteral("SELECT DISTINCT ") + colonneRiepilogo(f, dettagliata) +
                                QStringLiteral(" INTO #DOC FROM FATTURE F LEFT OUTER JOIN CAUSAMAG C ON "
                                               "(F.CODCAUSA=C.CODICE) LEFT OUTER JOIN TOTFAT T ON (T.NUMERO=F.NUMERO "
                                               "AND T.DATA=F.DATA AND T.CAUSAM=F.CODCAUSA)") +
                                join_conto(QStringLiteral("F")) + k.Where() + QStringLiteral(" ORDER BY 1,2,3");
            if (!passo(1, QStringLiteral(" Riepilogo Fatture e Note di Credito"), sql, p.Valori(), nullptr,
                       tipiRiepilogo(colonneRiepilogo(f, dettagliata))))
                return false;
            unione << QStringLiteral("#DOC");
        }
        if (ricevute) {
            // There is no credit-note test here, so amounts keep their sign and the type is fixed
            // at 3. The exempt slots and account slots are read from TOTFAT as for the invoices.
            const Fonte_riepilogo f{.numero = QStringLiteral("R.NUMERO"),
                                    .data = QStringLiteral("R.DATA"),
                                    .causale = QStringLiteral("R.CODCAUSA"),
                                    .sigla = QStringLiteral("R.SIGLA"),
                                    .conto = QStringLiteral("R"),
                                    .tipo = QStringLiteral("3"),
                                    .lavoffic = QStringLiteral("R.N_LAVOFFIC"),
                                    .datarifiva = QStringLiteral("R.DATA"),
                                    .ncontra = QStringLiteral("0"),
                                    .dcontra = QStringLiteral("R.DATA"),
                                    .tprov = QStringLiteral("0"),
                                    .tese = QStringLiteral("R"),
                                    .partite = true,
                                    .stato = stato_doc};
            Parametri_sql p;
            Condizioni_sql k(p);
            k.Fissa(QStringLiteral("R.NUMERO>0 AND R.CODCAUSA>0 AND (R.STATO IS NULL OR R.STATO=0) AND "
                                   "UPPER(C.AGG_TF)='S'"));
            filtri(k, QStringLiteral("R"), QStringLiteral("R.DATA"), true, true, QStringLiteral("R.CODCAUSA"),
                   cod_ricevute);
            const QString sql = QStringLiteral("SELECT DISTINCT ") + colonneRiepilogo(f, dettagliata) +
                                QStringLiteral(" INTO #RIC FROM RICEVUTE R LEFT OUTER JOIN CAUSAMAG C ON "
                                               "(R.CODCAUSA=C.CODICE) LEFT OUTER JOIN TOTFAT T ON (T.NUMERO=R.NUMERO "
                                               "AND T.DATA=R.DATA AND T.CAUSAM=R.CODCAUSA)") +
                                join_conto(QStringLiteral("R")) + k.Where() + QStringLiteral(" ORDER BY 1,2,3");
            if (!passo(2, QStringLiteral(" Riepilogo Ricevute Fiscali"), sql, p.Valori(), nullptr,
                       tipiRiepilogo(colonneRiepilogo(f, dettagliata))))
                return false;
            unione << QStringLiteral("#RIC");
        }
        if (vendite) {
            // Type 4, taken from stock movements of type V. With no TOTFAT record there is no
            // posting state, no exempt amount and no account slot, so the accounts come from the
            // movement lines further down.
            const Fonte_riepilogo f{.numero = QStringLiteral("M.N_REGISTRA"),
                                    .data = QStringLiteral("M.DATA_REG"),
                                    .causale = QStringLiteral("M.CAUSALE"),
                                    .sigla = QStringLiteral("''"),
                                    .conto = QStringLiteral("M"),
                                    .tipo = QStringLiteral("4"),
                                    .lavoffic = QStringLiteral("M.N_LAVOFFIC"),
                                    .datarifiva = QStringLiteral("M.DATA_REG"),
                                    .ncontra = QStringLiteral("0"),
                                    .dcontra = QStringLiteral("M.DATA_REG"),
                                    .tprov = QStringLiteral("0"),
                                    .stato = QStringLiteral("''")};
            Parametri_sql p;
            Condizioni_sql k(p);
            k.Fissa(QStringLiteral("M.N_REGISTRA>0 AND M.CAUSALE>0 AND M.TIPO='V' AND C.GIACENZA='-'"));
            filtri(k, QStringLiteral("M"), QStringLiteral("M.DATA_REG"), false, true, QStringLiteral("M.CAUSALE"),
                   cod_vendite);
            const QString sql = QStringLiteral("SELECT DISTINCT ") + colonneRiepilogo(f, dettagliata) +
                                QStringLiteral(" INTO #VEN FROM MOVMAG M LEFT OUTER JOIN CAUSAMAG C ON "
                                               "(M.CAUSALE=C.CODICE)") +
                                join_conto(QStringLiteral("M")) + k.Where() + QStringLiteral(" ORDER BY 1,2,3");
            if (!passo(3, QStringLiteral(" Riepilogo Vendite al Dettaglio"), sql, p.Valori(), nullptr,
                       tipiRiepilogo(colonneRiepilogo(f, dettagliata))))
                return false;
            unione << QStringLiteral("#VEN");
            if (riepilogo) {
                // Each listed sale's lines per goods revenue account.
                Parametri_sql q;
                Condizioni_sql d(q);
                d.Intervallo_date(QStringLiteral("D.DATA_REG"), ME_DATAINI->date(), ME_DATAFIN->date());
                d.Fissa(QStringLiteral("D.N_REGISTRA>0 AND D.CAUSALE>0 AND D.IMPORTONET<>0"));
                d.In_interi(QStringLiteral("D.CAUSALE"), cod_vendite);
                if (mmcc > 0 && ssss > 0) {
                    d.Uguale_intero(QStringLiteral("D.MMCC"), mmcc);
                    d.Uguale_intero(QStringLiteral("D.SSSS"), ssss);
                }
                // The inner join with #VEN carries over the filters that the lines are not tested
                // on here, such as job, status and category. It therefore has to run before #VEN
                // is dropped.
                if (!passo(4, QStringLiteral(" Riepilogo Vendite per Codici Contabili"),
                           QStringLiteral("SELECT D.MMCC_MERCI AS MMCC,D.SSSS_MERCI AS SSSS,SUM(D.IMPORTONET) AS "
                                          "TPAR INTO #DET FROM MOVDET D INNER JOIN #VEN V ON (D.N_REGISTRA=V.NUMERO "
                                          "AND D.DATA_REG=V.DATA AND D.CAUSALE=V.CODCAUSA) ") +
                               d.Where() + QStringLiteral(" GROUP BY 1,2 ORDER BY 1,2"),
                           q.Valori(), nullptr, {{"TPAR", 'N', 20, 4}}))
                    return false;
            }
        }
        // Sums the instalments into one row per invoice. This matters for the final join: a
        // document with three instalments would otherwise appear three times, and its amounts and
        // the count of documents would triple in the totals. It reads #DOC, so it also precedes
        // the drops.
        if (fatture &&
            !passo(5, QStringLiteral(" Riepilogo Effetti"),
                   QStringLiteral("SELECT E.NUMERO,E.DATA,E.CAUSAM,SUM(E.T_RATA) AS TEFF INTO #EFF FROM EFFETTI E "
                                  "INNER JOIN #DOC F ON (E.NUMERO=F.NUMERO AND E.DATA=F.DATA AND E.CAUSAM=F.CODCAUSA) "
                                  "WHERE E.NUMERO>0 AND E.CAUSAM>0 GROUP BY 1,2,3 ORDER BY 1,2,3"),
                   {}, nullptr, {{"TEFF", 'N', 20, 4}}))
            return false;
        QStringList u;
        // Only the first SELECT names the target table. With invoices and retail the statement is
        // "SELECT * INTO #FAT FROM #DOC UNION ALL SELECT * FROM #VEN". Controlli has made sure
        // that at least one source is there.
        for (qsizetype i = 0; i < unione.size(); ++i)
            u << QStringLiteral("SELECT * ") + (i == 0 ? QStringLiteral("INTO #FAT ") : QString()) +
                     QStringLiteral("FROM ") + unione.at(i);
        // UNION ALL keeps equal rows of different sources, where a plain UNION would fold them.
        if (!passo(6, QStringLiteral(" Riepilogo Documenti"),
                   u.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1,2,3"), {}, nullptr))
            return false;
        for (const QString &t : unione)
            if (!elimina(6, t))
                return false;
    }
    // The accounts: every slot of the hand-over records (and the retail lines), or none.
    QString par;
    // Unfolds the twelve slots of each document into rows of account and amount, skipping zero and
    // null ones. Slot 3 gives "SELECT MMCC3 AS MMCC,SSSS3 AS SSSS,I_IMP3 AS TPAR FROM #FAT ...";
    // the first SELECT also creates #PAR.
    if (riepilogo) {
        QStringList s;
        for (int n = 1; n <= 12; ++n)
            s << QStringLiteral("SELECT MMCC%1 AS MMCC,SSSS%1 AS SSSS,I_IMP%1 AS TPAR %2FROM #FAT WHERE I_IMP%1<>0 "
                                "AND I_IMP%1 IS NOT NULL")
                     .arg(n)
                     .arg(n == 1 ? QStringLiteral("INTO #PAR ") : QString());
        if (vendite)
            s << QStringLiteral("SELECT MMCC,SSSS,TPAR FROM #DET WHERE TPAR<>0 AND TPAR IS NOT NULL");
        par = s.join(QStringLiteral(" UNION ALL "));
    } else {
        // When no account summary is wanted, #PAR is still created with the same three columns,
        // selecting on an account of -999. The next statements can then stay the same, and the
        // report gets a row set with the columns its subreport names.
        par = QStringLiteral("SELECT MMCC1 AS MMCC,SSSS1 AS SSSS,0 AS TPAR INTO #PAR FROM #FAT WHERE MMCC1=-999 AND "
                             "SSSS1=-999");
    }
    const QString stato_par =
        riepilogo ? QStringLiteral(" Riepilogo x Codice Contabile") : QStringLiteral(" Riepilogo");
    m_partite->clear();
    // The order of this chain matters: #PAR reads #DET before that is dropped, the totals read
    // #PAR before its turn, and the first failure skips the rest. #DET exists only with both the
    // summary and the retail sales chosen.
    if (!passo(fornitori ? 13 : (riepilogo ? 7 : 8), stato_par, par, {}, nullptr) ||
        (riepilogo && vendite && !elimina(7, QStringLiteral("#DET"))) ||
        !passo(fornitori ? 14 : 9, stato_par,
               QStringLiteral("SELECT P.MMCC,P.SSSS,IIF(P.MMCC=0 OR P.SSSS=0,'***',N.PC_DESCRIZ) AS DPIACON,"
                              "SUM(P.TPAR) AS TPAR FROM #PAR P LEFT OUTER JOIN PIACON N ON (P.MMCC=N.PC_MMCC AND "
                              "P.SSSS=N.PC_SSSS) GROUP BY 1,2,3 ORDER BY 1,2,3"),
               {}, m_partite.get()) ||
        !elimina(fornitori ? 14 : 9, QStringLiteral("#PAR")))
        return false;
    // The final list: per document, or per causal within each kind.
    const QString effetti = fatture ? QStringLiteral(" LEFT OUTER JOIN #EFF E ON (E.NUMERO=F.NUMERO AND "
                                                     "E.DATA=F.DATA AND E.CAUSAM=F.CODCAUSA)")
                                    : QString();
    const QString tese = QStringLiteral("(F.TESE1+F.TESE2+F.TESE3+F.TESE4+F.TESE5+F.TESE6)");
    QString sql;
    int numero = 0;
    if (dettagliata) {
        numero = fornitori ? 16 : 11;
        // Type and causal lead the sort because the layout breaks its groups on them; rows in
        // another order would repeat headings and subtotals. Inside a causal, suppliers are sorted
        // by date and customers by number.
        sql = QStringLiteral("SELECT F.*,") + (fornitori ? QStringLiteral("0") : tese) + QStringLiteral(" AS TESE,") +
              (fatture ? QStringLiteral("E.TEFF") : QStringLiteral("0")) + QStringLiteral(" AS TEFF FROM #FAT F") +
              effetti +
              (fornitori ? QStringLiteral(" ORDER BY F.TIPO,F.CODCAUSA,F.DATA,F.NUMERO")
                         : QStringLiteral(" ORDER BY F.TIPO,F.CODCAUSA,F.NUMERO,F.DATA"));
    } else {
        numero = fornitori ? 15 : 10;
        // One row per causal within each type. SUM(1) counts the documents, which is right as long
        // as the join with #EFF adds no rows.
        QStringList s{QStringLiteral("F.CODCAUSA"), QStringLiteral("F.TIPO"), QStringLiteral("F.DCAUSALE"),
                      QStringLiteral("SUM(1) AS TNUM")};
        for (const char *x : {"COLLI", "PESO", "TPROV", "TMER", "TSCO", "TNET", "TSPE", "TGEN", "TIMP", "TIVA",
                              "TCONTRASSE", "TESE", "TCOSTOTRA", "PESOCOLLI", "METRICUBI", "TEFF"}) {
            const QString n = QString::fromLatin1(x);
            // The bars on both sides make the search match a whole name and not a piece of one.
            // For the suppliers only these seven amounts are summed; the other columns stay in the
            // list as 0, so the layout finds them all.
            const bool valore = QStringLiteral("|TMER|TSCO|TNET|TSPE|TGEN|TIMP|TIVA|").contains(u'|' + n + u'|');
            QString e = QStringLiteral("F.") + n;
            if (n == u"TESE")
                e = tese;
            else if (n == u"TEFF")
                e = fatture ? QStringLiteral("E.TEFF") : QStringLiteral("0");
            if (fornitori && !valore)
                e = QStringLiteral("0");
            s << QStringLiteral("SUM(") + e + QStringLiteral(") AS ") + n;
        }
        // The positions are those of the list above: 2 is the type, 1 the causal, 3 its name. The
        // type comes first because the layout subtotals by it.
        sql = QStringLiteral("SELECT ") + s.join(QLatin1Char(',')) + QStringLiteral(" FROM #FAT F") + effetti +
              QStringLiteral(" GROUP BY 2,1,3 ORDER BY 2,1,3");
    }
    // The rows packed: a list of a year is wide and long.
    SqlRowSet &righe = Righe_esecuzione();
    righe.clear();
    righe.setCompact(true);
    const bool ok = passo(numero, QStringLiteral(" Riepilogo Finale"), sql, {}, &righe);
    // The status texts are cleared before the result is tested, so they go away when the last
    // statement fails too.
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    if (!ok)
        return false;
    return Righe_trovate(righe);
}

// Gives the texts for the labels of both layouts by name. The cumulative header adds an R to its
// label names, so the same text is listed twice, as LBS_INTE1 and LBS_INTE1R, and whichever layout
// is loaded finds its own.
std::vector<std::pair<QString, QString>> TFM_SSFATRIE::Etichette() const
{
    QString inte1 = QStringLiteral("Da Data : ") + ME_DATAINI->text() + QStringLiteral(" a Data : ") +
                    ME_DATAFIN->text() + QStringLiteral("     ");
    // A filter is printed only when it restricts the list, on the same conditions by which
    // Interroga applies it.
    if (Stringa_in_intero(AE_COMMESSA->text()) > 0)
        inte1 += QStringLiteral("Commessa : ") + AE_COMMESSA->text().trimmed() + QStringLiteral("    ");
    inte1 += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   ");
    QString inte2;
    if (Mmcc() > 0 && Ssss() > 0)
        // "Cliente : " on either side.
        inte2 += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (!ED_STATUS->text().trimmed().isEmpty())
        inte2 += QStringLiteral("Status : ") + ED_STATUS->text().trimmed() + u'/' + LB_D_STATUS->text().trimmed() +
                 QStringLiteral("  ");
    if (!ED_CATEGORIA->text().trimmed().isEmpty())
        inte2 += QStringLiteral("Categoria : ") + ED_CATEGORIA->text().trimmed() + u'/' +
                 LB_D_CATEGORIA->text().trimmed() + QStringLiteral("  ");
    if (m_parziale)
        inte2 += m_elenco_causali;
    const QString elab = ME_DATAELAB->text();
    // The title follows the rows' tag (the layout's rule).
    return {{QStringLiteral("LBS_INTE1"), inte1},    {QStringLiteral("LBS_INTE1R"), inte1},
            {QStringLiteral("LBS_INTE2"), inte2},    {QStringLiteral("LBS_INTE2R"), inte2},
            {QStringLiteral("LBS_DATAELABR"), elab}, {QStringLiteral("LBS_CLIFOR"), CB_SELEZIONE->currentText()}};
}

// For the detailed list the report is left as it was passed in. For the cumulative one its layout
// is replaced: the template file is used if it is found and loads, otherwise the built-in layout.
void TFM_SSFATRIE::Prepara_stampa(report::Report &r)
{
    if (CB_TIPOLISTA->currentIndex() != 1)
        return;
    // The cumulative list has a template of its own.
    const QString f = File_modello_stampa(QStringLiteral("Documenti - Riepilogo Comulativa.RTM"), false);
    if (f.isEmpty() || !r.loadFromFile(f))
        r.loadFromXml(Layout_riepilogativa());
    r.layout().tag = Tag();
}

// Opens the designer on the template of the list type now selected. The base handles the detailed
// list; the cumulative one is loaded here, because the base was given only the detailed template.
void TFM_SSFATRIE::Image4DblClick()
{
    if (CB_TIPOLISTA->currentIndex() != 1) {
        Lista_stampa::Image4DblClick();
        return;
    }
    // Without the template file the designer opens on the built-in layout.
    const QString f = File_modello_stampa(QStringLiteral("Documenti - Riepilogo Comulativa.RTM"), false);
    if (!f.isEmpty() && Report().loadFromFile(f)) {
        Report().templateFileName = f;
    } else {
        if (!f.isEmpty())
            return; // a file there that would not load: nothing to design
        Report().templateFileName.clear();
        Report().loadFromXml(Layout_riepilogativa());
    }
    Disegna_lista(Report(), nullptr, Ditta());
    Azzera_variabili();
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSFATRIE::Pipeline_stampa(report::Pipeline &righe)
{
    // 0 customers, 1 suppliers, for the templates.
    righe.tag = CB_SELEZIONE->currentIndex();
    std::vector<std::unique_ptr<report::Pipeline>> p;
    // Rewinds the account totals that Interroga filled, so the subreport starts from the first
    // row. The name PP_RIEPIA must match the pipeline that the layouts declare.
    m_partite->first();
    p.push_back(report::rowsetPipeline(QStringLiteral("PP_RIEPIA"), *m_partite));
    return p;
}

namespace {

// One cell of a detail row. campoLayout("TGEN", 129, 22) gives a field DB_TGEN at 129, 22 wide,
// right-aligned, reading TGEN from PP_STAMPA with two decimals. Zero values print blank.
QString campoLayout(const char *nome, double x, double w, const char *formato = "#,0.00", const char *allinea = "right")
{
    return QStringLiteral("  <field name=\"DB_%1\" x=\"%2\" y=\"0\" w=\"%3\" h=\"4\" size=\"7\" align=\"%5\" "
                          "pipeline=\"PP_STAMPA\" field=\"%1\" format=\"%4\" blankWhenZero=\"1\"/>\n")
        .arg(QString::fromLatin1(nome))
        .arg(x)
        .arg(w)
        .arg(QString::fromLatin1(formato), QString::fromLatin1(allinea));
}

// A row of totals under the cells of the same columns, so campi must be the list the detail cells
// are built from. reset names the group at which the sums restart, or "report" for the grand
// total. The prefix keeps the names apart: TGEN appears as CC_TGEN, CP_TGEN and CT_TGEN in one
// layout.
QString sommeLayout(const std::vector<std::tuple<const char *, double, double>> &campi, const QString &prefisso,
                    const QString &reset)
{
    QString s;
    for (const auto &[nome, x, w] : campi)
        s += QStringLiteral("  <calc name=\"%1%2\" x=\"%3\" y=\"1\" w=\"%4\" h=\"4\" size=\"7\" bold=\"1\" "
                            "align=\"right\" pipeline=\"PP_STAMPA\" field=\"%2\" calc=\"sum\" format=\"#,0.00\" "
                            "reset=\"%5\" blankWhenZero=\"1\"/>\n")
                 .arg(prefisso, QString::fromLatin1(nome))
                 .arg(x)
                 .arg(w)
                 .arg(reset);
    return s;
}

// A column's heading: one or two lines over the column's cells.
struct Didascalia
{
    // riga1 is dereferenced without a test, so it may be empty but not null. riga2 has three
    // cases: a text puts the two lines at 27 and 30.5, an empty one puts riga1 on the lower line
    // at 30.5, and null puts it at 27. "Rifer. numero" uses null to stand above "contr." and
    // "offic.", whose first line is empty.
    const char *nome;
    double x, w;
    const char *riga1, *riga2;
    const char *allinea;
};

// The page header shared by both layouts. suffisso is added to the label names that Etichette
// fills, and it also decides whether the account heading or the cumulative note is printed.
QString testataLayout(const QString &suffisso, const std::vector<Didascalia> &colonne)
{
    // The page text must keep its own markers for the report, so "Pagina %2 di %3" is turned into
    // "Pagina %1 di %2" here. The three values are passed in a single arg call, which replaces
    // them in one pass; with separate calls an inserted %1 would be taken as the next marker.
    QString s = QStringLiteral(R"X( <band kind="pageHeader" height="36">
  <field name="DB_RAGIONE" x="0" y="0" w="150" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="0" y="5" w="150" h="4" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="0" y="9" w="150" h="4" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_PARTITA" x="0" y="13" w="150" h="4" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_LISTA" x="150" y="0" w="131" h="6" size="11" bold="1" align="right" textRule="IIF(PP_STAMPA.TAG == 1, &quot;RIEPILOGO DOCUMENTI FORNITORI&quot;, &quot;RIEPILOGO DOCUMENTI CLIENTI&quot;)"><text>RIEPILOGO DOCUMENTI</text></label>
  <label name="LBS_DATAELAB%1" x="150" y="6" w="90" h="4" align="right"><text></text></label>
  <sysvar name="SV_PAGINA" x="241" y="6" w="40" h="4" align="right" format="Pagina %2 di %3"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1%1" x="0" y="18" w="281" h="4"><text></text></label>
  <label name="LBS_INTE2%1" x="0" y="22" w="281" h="4"><text></text></label>
)X")
                    .arg(suffisso, QStringLiteral("%1"), QStringLiteral("%2"));
    // The detailed list names the side over its account columns; the
    // cumulative one says what it is under the title.
    if (suffisso.isEmpty())
        s += QStringLiteral("  <label name=\"LBS_CLIFOR\" x=\"51\" y=\"27\" w=\"66\" h=\"3.5\" size=\"7\" "
                            "bold=\"1\"><text>Cliente</text></label>\n");
    else
        s += QStringLiteral("  <label name=\"LB_RIE\" x=\"150\" y=\"11\" w=\"131\" h=\"4\" size=\"7\" "
                            "align=\"right\"><text>*** Riepilogativa ***</text></label>\n");
    // The column headings under the heading lines, above a rule.
    const auto etichetta = [](const QString &nome, double x, double y, double w, const char *testo,
                              const char *allinea) {
        return QStringLiteral("  <label name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"3.5\" size=\"7\" bold=\"1\" "
                              "align=\"%5\"><text>%6</text></label>\n")
            .arg(nome)
            .arg(x)
            .arg(y)
            .arg(w)
            .arg(QString::fromLatin1(allinea), QString::fromUtf8(testo).toHtmlEscaped());
    };
    for (const Didascalia &c : colonne) {
        // A null second line keeps the first on the upper line alone.
        const bool due = c.riga2 && *c.riga2;
        if (*c.riga1)
            s += etichetta(QStringLiteral("LB_T%1%2").arg(QString::fromLatin1(c.nome), suffisso), c.x,
                           due || !c.riga2 ? 27 : 30.5, c.w, c.riga1, c.allinea);
        if (due)
            s += etichetta(QStringLiteral("LB_U%1%2").arg(QString::fromLatin1(c.nome), suffisso), c.x, 30.5, c.w,
                           c.riga2, c.allinea);
    }
    // The rule at 34.5 lies below the second heading line, which ends at 34, and inside the band's
    // height of 36.
    s += QStringLiteral("  <line name=\"LN_TESTATA%1\" x=\"0\" y=\"34.5\" w=\"281\" h=\"0\"/>\n </band>\n")
             .arg(suffisso);
    return s;
}

// The totals per account, placed in the summary band of both layouts. Its fields are the columns
// of the statement that fills m_partite: MMCC, SSSS, DPIACON and TPAR. It starts at 12, below the
// grand totals, and stretches with its rows.
QString partiteLayout()
{
    return QStringLiteral(R"X(  <subreport name="SR_PARTITE" x="0" y="12" w="150" h="6" stretch="1">
   <subreport-template pipeline="PP_RIEPIA">
    <band kind="title" height="10">
     <label name="LB_RPC" x="0" y="0" w="150" h="5" bold="1"><text>RIEPILOGO PER CODICI CONTABILI</text></label>
     <label name="LB_RMM" x="0" y="5" w="12" h="4" bold="1"><text>MMCC</text></label>
     <label name="LB_RSS" x="13" y="5" w="12" h="4" bold="1"><text>SSSS</text></label>
     <label name="LB_RDE" x="26" y="5" w="90" h="4" bold="1"><text>DESCRIZIONE</text></label>
     <label name="LB_RTO" x="117" y="5" w="30" h="4" bold="1" align="right"><text>TOTALE</text></label>
    </band>
    <band kind="detail" height="4.5">
     <field name="DB_RMMCC" x="0" y="0" w="12" h="4" pipeline="PP_RIEPIA" field="MMCC" format="#0"/>
     <field name="DB_RSSSS" x="13" y="0" w="12" h="4" pipeline="PP_RIEPIA" field="SSSS" format="#0"/>
     <field name="DB_RDESC" x="26" y="0" w="90" h="4" pipeline="PP_RIEPIA" field="DPIACON"/>
     <field name="DB_RTPAR" x="117" y="0" w="30" h="4" align="right" pipeline="PP_RIEPIA" field="TPAR" format="#,0.00"/>
    </band>
    <band kind="summary" height="6">
     <label name="LB_RTOT" x="26" y="1" w="90" h="4" bold="1"><text>Totale</text></label>
     <calc name="CT_RTPAR" x="117" y="1" w="30" h="4" bold="1" align="right" pipeline="PP_RIEPIA" field="TPAR" calc="sum" format="#,0.00"/>
    </band>
   </subreport-template>
  </subreport>
)X");
}

// Names the subtotal after the row type that Interroga assigns: 1 invoices, 2 credit notes, 3
// receipts, anything else counter sales. The expression holds double quotes and sits inside an XML
// attribute, so it is escaped.
QString etichettaTipo(const QString &nome, double y)
{
    return QStringLiteral("  <field name=\"%1\" x=\"0\" y=\"%2\" w=\"45\" h=\"4\" size=\"7\" bold=\"1\" "
                          "expression=\"%3\"/>\n")
        .arg(nome)
        .arg(y)
        .arg(QStringLiteral("IIF(PP_STAMPA.TIPO == 1, \"Totale Fatture\", IIF(PP_STAMPA.TIPO == 2, \"Totale Note "
                            "Credito\", IIF(PP_STAMPA.TIPO == 3, \"Totale Ricevute\", \"Totale Vendita Banco\")))")
                 .toHtmlEscaped());
}

} // namespace

// Lists the documents with subtotals per causal and per type. The page is 297 wide with margins of
// 8 on each side, which leaves 281: the last column starts at 270 and is 11 wide, so a wider
// column has to take its room from another.
QByteArray TFM_SSFATRIE::Layout_dettagliata()
{
    // Name, left edge and width of the summed columns. Detail cells, subtotals and grand totals
    // are all built from this list; the headings repeat the positions in their own list and must
    // be changed with it.
    const std::vector<std::tuple<const char *, double, double>> somme{
        {"COLLI", 118, 10}, {"TGEN", 129, 22}, {"TIMP", 152, 22},     {"TIVA", 175, 20},
        {"TEFF", 196, 20},  {"TESE", 217, 20}, {"TCOSTOTRA", 238, 18}};
    // Label and counter of documents for a footer. It counts the rows since the last reset, so it
    // works for a causal, a type or the whole report.
    auto conta = [](const QString &nome, const QString &reset, double y) {
        return QStringLiteral("  <label name=\"LB_N%1\" x=\"50\" y=\"%2\" w=\"25\" h=\"4\" size=\"7\"><text>N. "
                              "Documenti :</text></label>\n  <calc name=\"CN_%1\" x=\"76\" y=\"%2\" w=\"12\" h=\"4\" "
                              "size=\"7\" bold=\"1\" pipeline=\"PP_STAMPA\" field=\"NUMERO\" calc=\"count\" "
                              "format=\"#0\" reset=\"%3\"/>\n")
            .arg(nome)
            .arg(y)
            .arg(reset);
    };
    // GR_CAUSALE breaks on type and causal together, so a causal starts a new group when the type
    // changes even if its code is the same. The fields declared for PP_STAMPA are those the
    // detailed statement selects.
    QString x = QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Documenti - Riepilogo" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA,STATODOC,MMCC,SSSS,RAG_SOC,COLLI,TGEN,TIMP,TIVA,TEFF,TESE,TCOSTOTRA,NCONTRA,N_LAVOFFIC,TIPO,CODCAUSA,DCAUSALE"/>
 <pipeline name="PP_RIEPIA" fields="MMCC,SSSS,DPIACON,TPAR"/>
 <group name="GR_TIPO" breakOn="STR(PP_STAMPA.TIPO,1)"/>
 <group name="GR_CAUSALE" breakOn="STR(PP_STAMPA.TIPO,1)+STR(PP_STAMPA.CODCAUSA,3)"/>
)X") +
                testataLayout(QString(), {{"NUMERO", 0, 12, "num.", "", "right"},
                                          {"DATA", 13, 16, "data", "", "left"},
                                          {"SIGLA", 30, 7, "sig.", "", "left"},
                                          {"STATODOC", 38, 12, "stato", "", "left"},
                                          {"MMCC", 51, 8, "mc", "", "right"},
                                          {"SSSS", 60, 8, "ss", "", "right"},
                                          {"RAG_SOC", 69, 48, "ragione sociale", "", "left"},
                                          {"COLLI", 118, 10, "Colli", "", "right"},
                                          {"TGEN", 129, 22, "Totale", "documento", "right"},
                                          {"TIMP", 152, 22, "imponibile", "", "right"},
                                          {"TIVA", 175, 20, "IVA", "", "right"},
                                          {"TEFF", 196, 20, "effetti", "", "right"},
                                          {"TESE", 217, 20, "esente", "", "right"},
                                          {"TCOSTOTRA", 238, 18, "Costo del", "trasporto", "right"},
                                          {"RIFER", 257, 24, "Rifer. numero", nullptr, "center"},
                                          {"NCONTRA", 257, 12, "", "contr.", "right"},
                                          {"N_LAVOFFIC", 270, 11, "", "offic.", "right"}}) +
                QStringLiteral(R"X( <band kind="groupHeader" group="GR_CAUSALE" height="5">
  <field name="DB_CAUSALE" x="0" y="0.5" w="150" h="4" size="8" bold="1" expression="&quot;--&gt; &quot; + LTRIM(STR(PP_STAMPA.CODCAUSA,3)) + &quot;  &quot; + TRIM(PP_STAMPA.DCAUSALE)"/>
 </band>
 <band kind="detail" height="4.5">
)X") + campoLayout("NUMERO", 0, 12, "#0") +
                QStringLiteral("  <field name=\"DB_DATA\" x=\"13\" y=\"0\" w=\"16\" h=\"4\" size=\"7\" "
                               "pipeline=\"PP_STAMPA\" field=\"DATA\"/>\n") +
                campoLayout("SIGLA", 30, 7, "", "left") + campoLayout("STATODOC", 38, 12, "", "left") +
                campoLayout("MMCC", 51, 8, "#0") + campoLayout("SSSS", 60, 8, "#0") +
                campoLayout("RAG_SOC", 69, 48, "", "left");
    for (const auto &[nome, px, w] : somme)
        x += campoLayout(nome, px, w);
    // The footers close from the inside out: causal, type, then the whole report. Each has its own
    // prefix and reset, and the account subreport comes last in the summary band.
    x += campoLayout("NCONTRA", 257, 12, "#0") + campoLayout("N_LAVOFFIC", 270, 11, "#0") +
         QStringLiteral(" </band>\n <band kind=\"groupFooter\" group=\"GR_CAUSALE\" height=\"6\">\n  <label "
                        "name=\"LB_TCAU\" x=\"0\" y=\"1\" w=\"45\" h=\"4\" size=\"7\" bold=\"1\"><text>Totale "
                        "Causale</text></label>\n") +
         conta(QStringLiteral("CAU"), QStringLiteral("GR_CAUSALE"), 1) +
         sommeLayout(somme, QStringLiteral("CC_"), QStringLiteral("GR_CAUSALE")) +
         QStringLiteral(" </band>\n <band kind=\"groupFooter\" group=\"GR_TIPO\" height=\"11\">\n  <label "
                        "name=\"LB_TTIPO\" x=\"0\" y=\"1\" w=\"45\" h=\"4\" size=\"7\" bold=\"1\"><text>Totale "
                        "tipo documento</text></label>\n") +
         etichettaTipo(QStringLiteral("DB_TOTTIPO"), 5.5) + conta(QStringLiteral("TIP"), QStringLiteral("GR_TIPO"), 1) +
         sommeLayout(somme, QStringLiteral("CP_"), QStringLiteral("GR_TIPO")) +
         QStringLiteral(" </band>\n <band kind=\"summary\" height=\"20\">\n  <label name=\"LB_TGEN\" x=\"0\" y=\"1\" "
                        "w=\"45\" h=\"4\" size=\"8\" bold=\"1\"><text>TOTALE GENERALE</text></label>\n") +
         conta(QStringLiteral("GEN"), QStringLiteral("report"), 1) +
         sommeLayout(somme, QStringLiteral("CT_"), QStringLiteral("report")) + partiteLayout() +
         QStringLiteral(" </band>\n</report>\n");
    return x.toUtf8();
}

// Prints one row for each causal, as the statement has already grouped them, so only the type is
// left as a group. The columns again fill the 281 available: the last starts at 265 and is 16
// wide.
QByteArray TFM_SSFATRIE::Layout_riepilogativa()
{
    // The document count comes from the TNUM column and is summed like the amounts, since a row
    // here stands for many documents and counting rows would count causals.
    const std::vector<std::tuple<const char *, double, double>> somme{
        {"TNUM", 66, 12},  {"TGEN", 79, 20},  {"TIMP", 100, 20},  {"TIVA", 121, 18},
        {"TSPE", 140, 16}, {"TNET", 157, 20}, {"TSCO", 178, 16},  {"TMER", 195, 20},
        {"TESE", 216, 18}, {"TEFF", 235, 18}, {"COLLI", 254, 10}, {"TCOSTOTRA", 265, 16}};
    QString x = QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Documenti - Riepilogo Comulativa" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="8" right="8" bottom="8"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="CODCAUSA,TIPO,DCAUSALE,TNUM,TGEN,TIMP,TIVA,TSPE,TNET,TSCO,TMER,TESE,TEFF,COLLI,TCOSTOTRA"/>
 <pipeline name="PP_RIEPIA" fields="MMCC,SSSS,DPIACON,TPAR"/>
 <group name="GR_TIPO" breakOn="STR(PP_STAMPA.TIPO,1)"/>
)X") +
                testataLayout(QStringLiteral("R"), {{"CAUSALE", 0, 65, "CAUSALE", nullptr, "left"},
                                                    {"CODCAUSA", 0, 10, "cod.", "", "right"},
                                                    {"DCAUSALE", 11, 54, "descrizione", "", "left"},
                                                    {"TNUM", 66, 12, "numero", "doc.nti", "right"},
                                                    {"TGEN", 79, 20, "Totale", "generale", "right"},
                                                    {"TIMP", 100, 20, "imponibile", "", "right"},
                                                    {"TIVA", 121, 18, "IVA", "", "right"},
                                                    {"TSPE", 140, 16, "spese", "", "right"},
                                                    {"TNET", 157, 20, "netto", "", "right"},
                                                    {"TSCO", 178, 16, "sconti", "", "right"},
                                                    {"TMER", 195, 20, "merce", "", "right"},
                                                    {"TESE", 216, 18, "esente", "", "right"},
                                                    {"TEFF", 235, 18, "effetti", "", "right"},
                                                    {"COLLI", 254, 10, "Colli", "", "right"},
                                                    {"TCOSTOTRA", 265, 16, "Costo", "trasporto", "right"}}) +
                QStringLiteral(" <band kind=\"detail\" height=\"4.5\">\n") + campoLayout("CODCAUSA", 0, 10, "#0") +
                campoLayout("DCAUSALE", 11, 54, "", "left");
    for (const auto &[nome, px, w] : somme)
        x += campoLayout(nome, px, w, qstrcmp(nome, "TNUM") == 0 || qstrcmp(nome, "COLLI") == 0 ? "#0" : "#,0.00");
    x += QStringLiteral(" </band>\n <band kind=\"groupFooter\" group=\"GR_TIPO\" height=\"7\">\n") +
         etichettaTipo(QStringLiteral("DB_TOTTIPO"), 1) +
         sommeLayout(somme, QStringLiteral("CP_"), QStringLiteral("GR_TIPO")) +
         QStringLiteral(" </band>\n <band kind=\"summary\" height=\"20\">\n  <label name=\"LB_TGEN\" x=\"0\" y=\"1\" "
                        "w=\"45\" h=\"4\" size=\"8\" bold=\"1\"><text>Totale Generale</text></label>\n") +
         sommeLayout(somme, QStringLiteral("CT_"), QStringLiteral("report")) + partiteLayout() +
         QStringLiteral(" </band>\n</report>\n");
    // The bytes are encoded to match the UTF-8 declaration at the head of the XML.
    return x.toUtf8();
}

} // namespace vorn
