/*
 * Loads, edits, saves and deletes stock movements, each a MOVMAG header with its MOVDET lines.
 * Lines are worked on in the buffer table _MOVDET, where PUNTA holds the record number of the
 * stored line and the PRE columns hold what that line was posted against. Apri comes first; Nuovo
 * or a load then sets the starting state, including the values kept aside for reversing. Salva
 * checks header and lines, takes the locks, reads shared facts again, assigns numbers and then,
 * within one Registrazione, reverses each stored line before posting the new one. Elimina takes
 * the same path with reversals only.
 */
#include "lib/documenti/movimenti_magazzino.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/costi.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <cmath>
#include <map>

namespace vorn {

namespace {

constexpr int Si = 6; // Windows id of "Yes"
// Shared by Salva and Elimina, which show it both for the status seen at loading and for the one
// read again under the locks.
const QString Testo_contabilizzato =
    QStringLiteral("ATTENZIONE ! Movimento già contabilizzato. Impossibile effettuare modifiche");

// Date part of the index keys. An invalid date becomes eight blanks, so that whatever follows it
// in a key keeps its position.
QString dtos(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        ");
}

// Date as shown in messages; an invalid one gives an empty string. Posta::progressivi also uses it
// for the movement date.
QString testoData(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Key of MOVMAG and MOVDET in order 1: the number padded to six, then the date. As the number
// leads, Numero_usato can search by number alone, whatever the date.
QString chiaveMovimento(int numero, const QDate &data)
{
    return Numero_con_spazi(numero, 6) + dtos(data);
}

// Goes again to the record just committed when Modo_scrittura_ditta is 1; in other modes it does
// nothing. The record number does not change, so callers can read RecNo afterwards.
void dopoCommit(Tabella &t)
{
    if (Modo_scrittura_ditta == 1)
        t.Go(t.RecNo());
}

// True only for a field that exists and holds S in either case. A table without the column counts
// as a no, so the option is simply off.
bool campoSi(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 && t.GetTrimString(campo).toUpper() == u"S";
}

// Trimmed, upper-case text of a field, empty when the table has no such column. Callers can
// therefore compare with capitals only and need not test for the column.
QString testoCampo(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo).toUpper() : QString();
}

// Same rule as testoCampo for numbers: a column the table lacks reads as 0.
int interoCampo(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetInteger(campo) : 0;
}

// Units and warranty that move quantities but no value.
bool senzaValore(const QString &um, const QString &garanzia)
{
    // Compares a trimmed, upper-case copy, so " om" matches OM. GARANZIA equal to S has the same
    // effect whatever the unit is.
    const QString u = um.trimmed().toUpper();
    return u == u"SM" || u == u"OM" || u == u"IM" || garanzia.trimmed().toUpper() == u"S";
}

// Special lines that post nothing to stock, costs or orders.
bool rigaSpeciale(const QString &speciale)
{
    // Code .2 is not listed, so the posting code tests it separately. Code .8 is not listed
    // either, though rigaSpesa counts it as a charge: Controlla_riga therefore still asks such a
    // line for a quantity.
    static const QStringList non_merce{QStringLiteral(".1"), QStringLiteral(".3"), QStringLiteral(".4"),
                                       QStringLiteral(".5"), QStringLiteral(".6"), QStringLiteral(".9")};
    return non_merce.contains(speciale);
}

// Charges (not goods) among the special codes.
bool rigaSpesa(const QString &speciale)
{
    // Decides whether an amount goes to tspe or tmer. Code .3 is absent because the totals skip it
    // before this test is reached.
    static const QStringList spese{QStringLiteral(".1"), QStringLiteral(".4"), QStringLiteral(".5"),
                                   QStringLiteral(".6"), QStringLiteral(".8"), QStringLiteral(".9")};
    return spese.contains(speciale);
}

// Header discounts, filled in the order sconto1, sconto2, scontopag. One copy is taken at loading
// to reverse old lines and another is built from the current header to post new ones, so the two
// sets never mix.
struct Sconti_testata
{
    double s1 = 0, s2 = 0, sp = 0;
};

// Value a line gives the stock progressives.
double valoreRiga(const Table &riga, bool buffer, const Sconti_testata &s)
{
    // Only the value becomes zero here; the caller still posts the quantity.
    if (senzaValore(riga.GetString("UM"), riga.GetString("GARANZIA")))
        return 0;
    const QString articolo = riga.GetTrimString("ARTICOLO");
    // TIPOCODICE is one of the columns added to the buffer, so it is read only when the row comes
    // from there. These lines are worth their IMPORTO as it stands, without header discounts.
    if (!Codice_riga_speciale(articolo).isEmpty() || (buffer && riga.GetInteger("TIPOCODICE") == 1))
        return riga.GetDouble("IMPORTO");
    // The header discounts enter here, while Calcola_importo_riga passes zeros for them. This is
    // why IMPORTO and the posted value of the same line can differ.
    return Importo_riga(2, articolo, riga.GetDouble("QTA"), riga.GetDouble("PREZZO"), riga.GetDouble("SCONTO1"),
                        riga.GetDouble("SCONTO2"), riga.GetDouble("SCONTOLIST"), s.s1, s.s2, s.sp);
}

// Maps a number outside 1 to 32 to 0, which stands for no warehouse. For example 33 becomes 0, and
// Salva then refuses it if the causale needs that warehouse.
int depositoValido(int d)
{
    return d >= 1 && d <= 32 ? d : 0;
}

// The display and bookkeeping fields of the buffer after MOVDET's own.
struct Campo_buffer
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};
// Each entry gives name, type, width and decimals, and Apri hands them over in this order. The PRE
// columns keep the stored line's article and type, so a reversal still reaches the old article
// after the user has changed the line.
constexpr Campo_buffer Campi_buffer[] = {
    {"RECART", 'N', 6, 0},    {"RECOCF", 'N', 6, 0},    {"RECTEL", 'N', 6, 0},     {"TIPOCODICE", 'N', 1, 0},
    {"TIPOINP", 'N', 1, 0},   {"DETTANEW", 'N', 4, 0},  {"DEPART", 'N', 6, 0},     {"SELEZIONA", 'N', 1, 0},
    {"PREIVA", 'N', 15, 2},   {"IMPIVA", 'N', 15, 2},   {"QTAPRE", 'N', 13, 3},    {"NETTOIVA", 'N', 15, 2},
    {"QTADEP1", 'N', 6, 3},   {"QTADEP2", 'N', 6, 3},   {"QTADEP3", 'N', 6, 3},    {"QTADEP4", 'N', 6, 3},
    {"QTADEP5", 'N', 6, 3},   {"QTADEP6", 'N', 6, 3},   {"LP_PREZZO", 'N', 15, 4}, {"UBICAZIONE", 'C', 20, 0},
    {"RECOCFPRE", 'N', 6, 0}, {"RECARTPRE", 'N', 6, 0}, {"RECTELPRE", 'N', 6, 0},  {"DEPARTPRE", 'N', 6, 0},
    {"TIPOPRE", 'C', 1, 0},
};

} // namespace

// Tells whether a number fits the width of a table field and fills errore with a ready message
// when it does not. Salva calls it on the totals before any lock is taken.
bool Valore_nel_campo(const Tabella &t, const char *campo, double valore, QString &errore)
{
    const int n = t.FieldNum(campo);
    // A field the table does not have cannot overflow, so it passes.
    if (n <= 0)
        return true;
    // The width counts the decimal point and a minus sign too. With width 15 and 2 decimals there
    // are 12 whole digits: a positive value must stay below 10^12 and a negative one, which gives
    // a place to the sign, below 10^11.
    const int w = t.FieldWidth(n), dec = t.FieldDecimals(n);
    const int interi = dec > 0 ? w - dec - 1 : w;
    const double limite = std::pow(10.0, valore < 0 ? interi - 1 : interi);
    // Rounding comes first because it can add a digit: with 2 decimals 999.996 becomes 1000.00 and
    // needs four whole digits instead of three.
    if (std::fabs(Arrotonda(dec, valore)) < limite)
        return true;
    errore = QStringLiteral("ATTENZIONE !\n\nValore troppo grande per il campo ") + QString::fromLatin1(campo) +
             QStringLiteral(" di ") + t.TableName() + QStringLiteral(" : ") + QString::number(valore, 'f', dec) +
             QStringLiteral("\n\nImpossibile proseguire.");
    return false;
}

// Decides whether a movement leaves a TOTFAT record for accounting. Without agg_tf, a positive
// document number and a valid date the answer is no; after that, loads from a supplier and types V
// and J qualify, while types S and M do not.
bool Movimento_con_totfat(const Dati_causale_movimento &c, int numero_documento, const QDate &data_documento)
{
    if (!c.agg_tf || numero_documento <= 0 || !data_documento.isValid())
        return false;
    return (c.tipo == u"C" && c.cli_for == u"F") || c.tipo == u"V" || c.tipo == u"J";
}

struct Movimento_magazzino::Impl
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")}, causamag{QStringLiteral("CAUSAMAG")},
        articoli{QStringLiteral("ARTICOLI")}, mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")},
        depositi{QStringLiteral("DEPOSITI")}, fornalt{QStringLiteral("FORNALT")}, clidepar{QStringLiteral("CLIDEPAR")},
        artlot{QStringLiteral("ARTLOT")}, tab_mag{QStringLiteral("TAB_MAG")}, totfat{QStringLiteral("TOTFAT")},
        clicard{QStringLiteral("CLICARD")}, tab_iva{QStringLiteral("TAB_IVA")}, areedit{QStringLiteral("AREEDIT")},
        ditta{QStringLiteral("DITTA")}, artvar{QStringLiteral("ARTVAR")}, clienti{QStringLiteral("CLIENTI")},
        fornitor{QStringLiteral("FORNITOR")}, tab_dep{QStringLiteral("TAB_DEP")}, officina{QStringLiteral("OFFICINA")};
    Tabella movpre{QStringLiteral("MOVPRE")};
    // Kept apart from tabelle() because Apri builds it from the structure of MOVDET instead of
    // opening it with the archives. Its row order by record number is what the loops over 1 to
    // RecCount rely on.
    Tabella buffer{QStringLiteral("_MOVDET")};
    // Becomes true only when both the archives and the buffer are open.
    bool aperto = false;

    // What was stored when the movement was loaded.
    Sconti_testata sconti_salvati;
    // Reversals use these and not the header on screen. If a movement was loaded with warehouse 2
    // and the user picks 3, the old quantity comes off 2 and the new one goes to 3.
    int dep_entra_salvato = 0, dep_esce_salvato = 0;
    // Record number of the TOTFAT record found at loading, 0 when there is none. It decides
    // between changing, adding and deleting that record in Salva.
    uint32_t record_totfat = 0;
    // Card charged by the stored movement. It stays as loaded even if another card is chosen, so
    // the old charge can be taken off the right one.
    uint32_t carta_salvata = 0;
    // TIMP as stored in the header, the exact amount that was charged to the card; the
    // recalculated total may differ from it.
    double imponibile_salvato = 0;

    // The single list behind opening, closing, unlocking and lookup by name. A new archive table
    // must be added here as well as declared, or Apri will not open it.
    std::vector<Tabella *> tabelle()
    {
        return {&movmag,  &movdet,   &causamag, &articoli, &mezzi,    &mezzitel, &depositi,
                &fornalt, &clidepar, &artlot,   &tab_mag,  &totfat,   &clicard,  &tab_iva,
                &areedit, &ditta,    &artvar,   &clienti,  &fornitor, &tab_dep,  &officina};
    }

    // Moves TAB_MAG to its first record to read the option, so a caller must not count on its
    // earlier position. An empty table means no lots.
    bool lotti()
    {
        tab_mag.GoTop();
        return !tab_mag.Eof() && campoSi(tab_mag, "GES_LOTTI");
    }
    // Reads the first record in the same way as lotti(); an empty table means that warehouses are
    // not in use.
    bool depositi_attivi()
    {
        tab_mag.GoTop();
        return !tab_mag.Eof() && campoSi(tab_mag, "DEPOSITI");
    }

    // The hand-over record taken over by accounting, read again (under its lock).
    bool contabilizzato()
    {
        // No record was found at loading, so there is nothing accounting could have taken.
        if (!record_totfat)
            return false;
        totfat.Go(record_totfat);
        totfat.Refresh();
        // A record that is gone or marked deleted does not count as taken over.
        return !totfat.Eof() && !totfat.IsDeleted() && totfat.GetInteger("STATUS") > 0;
    }

    // Any type other than M and V, an empty one included, falls to ARTICOLI.
    Tabella &tabellaArticoli(const QString &tipo) { return tipo == u"M" ? mezzi : tipo == u"V" ? artvar : articoli; }

    // Returns the record number for a code, or 0 when it is blank or unknown. On success the table
    // stays on the record found, and Dati_articolo_riga and Carica_record read further fields from
    // it straight away.
    uint32_t cercaCodice(const QString &tipo, const QString &codice)
    {
        Tabella &t = tabellaArticoli(tipo);
        t.SetOrder(1);
        if (codice.trimmed().isEmpty() || !t.Seek(codice.trimmed().toUpper()))
            return 0;
        return t.RecNo();
    }
};

Movimento_magazzino::Movimento_magazzino() : d(std::make_unique<Impl>()) {}

// Unlocks and closes the tables even if the owner never called Chiudi.
Movimento_magazzino::~Movimento_magazzino()
{
    Chiudi();
}

bool Movimento_magazzino::Aperto() const
{
    return d->aperto;
}

// Hands out the live work table, not a copy: rows a caller changes here are the ones Salva posts,
// and the methods that loop over it leave it on another row.
Tabella &Movimento_magazzino::Buffer()
{
    return d->buffer;
}

// Finds a table by name without regard to case. An unknown name stops a debug build at the
// assertion, while a release build goes on and gets MOVMAG.
Tabella &Movimento_magazzino::Tabella_di(const QString &nome)
{
    for (Tabella *t : d->tabelle())
        if (t->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return *t;
    if (nome.compare(QStringLiteral("_MOVDET"), Qt::CaseInsensitive) == 0)
        return d->buffer;
    Q_ASSERT_X(false, "Tabella_di", "tabella sconosciuta");
    return d->movmag;
}

// Opens the archives, creates and opens the buffer and starts an empty movement. It closes first,
// so it can be called again, and each failure goes through Chiudi so that no table stays half
// open.
bool Movimento_magazzino::Apri()
{
    Chiudi();
    if (!Apri_archivi(false, d->tabelle(), {}, d->catalogo, true)) {
        Chiudi();
        return false;
    }
    // Four parallel lists: the same index describes one extra column in each of them, so they must
    // be filled together.
    QStringList nomi;
    std::vector<char> tipi;
    std::vector<int> larghezze, decimali;
    for (const Campo_buffer &c : Campi_buffer) {
        nomi << QString::fromLatin1(c.nome);
        tipi.push_back(c.tipo);
        larghezze.push_back(c.larghezza);
        decimali.push_back(c.decimali);
    }
    // Needs MOVDET already open, because the buffer takes its columns from it and adds the extra
    // ones after them. Equal columns are what allow Copia_record to move whole lines in both
    // directions.
    if (!Crea_tabella_lavoro_punta(Area_comune_2, d->movdet, d->buffer, QStringLiteral("_MOVDET.DBF"), true, nomi, tipi,
                                   larghezze, decimali)) {
        Chiudi();
        return false;
    }
    try {
        d->buffer.Apri_in(Area_comune_2, QStringLiteral("_MOVDET.DBF"), {}, true, false);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        Chiudi();
        return false;
    }
    // Must be set before Nuovo, which otherwise returns early and leaves the buffer unemptied.
    d->aperto = true;
    Nuovo();
    return true;
}

// Can be called in any state, also after an Apri that stopped halfway, because each table is
// tested before it is unlocked and closed.
void Movimento_magazzino::Chiudi()
{
    for (Tabella *t : d->tabelle()) {
        if (t->IsOpen()) {
            t->Unlock(0);
            t->Close();
        }
    }
    if (d->buffer.IsOpen())
        d->buffer.Close();
    d->catalogo.Close();
    d->aperto = false;
}

// Clears header, totals, causale and the values kept for reversing, then releases locks and
// empties the buffer. Carica_record calls it first, so nothing of the previous movement can leak
// into the next.
void Movimento_magazzino::Nuovo()
{
    testata = {};
    testata.data = QDate::currentDate();
    totali = {};
    causale = {};
    campo_errore.clear();
    // No stored header belongs to the current state; Elimina leaves the same 0 behind.
    m_record_testata = 0;
    m_contabilizzato = false;
    d->sconti_salvati = {};
    d->dep_entra_salvato = d->dep_esce_salvato = 0;
    d->record_totfat = 0;
    d->carta_salvata = 0;
    d->imponibile_salvato = 0;
    // The fields above are reset even with the archives closed; what follows needs open tables.
    if (!d->aperto)
        return;
    for (Tabella *t : d->tabelle())
        t->Unlock(0);
    // Record order, with no index, before the rows are wiped. New rows then number from 1 again,
    // as the loops with Go(i) expect.
    d->buffer.SetOrder(0);
    d->buffer.Zap();
}

// Loads the rules of a causale into memory. The code is itself the record number in CAUSAMAG. On
// failure the previous causale and header stay as they were.
bool Movimento_magazzino::Applica_causale(int codice, bool messaggio)
{
    Tabella &c = d->causamag;
    // Brings the record count up to date before the range test, so a causale just added elsewhere
    // is not refused.
    c.Refresh();
    if (codice <= 0 || uint32_t(codice) > c.RecCount()) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale inesistente."));
        return false;
    }
    c.Go(uint32_t(codice));
    const QString tipo = testoCampo(c, "TIPO");
    // The length test is needed because contains() also accepts an empty string and a run of
    // letters such as MC; only a single letter out of MCSVJ may pass.
    if (c.IsDeleted() || tipo.size() != 1 || !QStringLiteral("MCSVJ").contains(tipo)) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale inesistente o non utilizzabile nei Movimenti."));
        return false;
    }
    // Replaced only after the checks have passed.
    causale = {};
    causale.codice = codice;
    causale.tipo = tipo;
    causale.cli_for = testoCampo(c, "CLI_FOR");
    // Anything but C or F becomes empty, and empty means that Salva asks for neither a customer
    // nor a supplier.
    if (causale.cli_for != u"C" && causale.cli_for != u"F")
        causale.cli_for.clear();
    causale.officina = testoCampo(c, "OFFICINA");
    causale.agg_tf = campoSi(c, "AGG_TF");
    causale.costo_ult = campoSi(c, "COSTO_ULT");
    // A card belongs to a customer, so the option is ignored for other causali.
    causale.card = interoCampo(c, "CARD") == 1 && causale.cli_for == u"C";
    causale.scontrino = interoCampo(c, "SCONTRINO") == 1;
    causale.cs_contab = interoCampo(c, "CS_CONTAB");
    // One of the two value columns being filled is enough. Controlla_riga then questions prices
    // left at zero.
    causale.valorizzata = !testoCampo(c, "CAR_VALORE").isEmpty() || !testoCampo(c, "SCA_VALORE").isEmpty();
    // Keeps the header in step with the loaded causale; Salva refuses to go on when the two codes
    // differ.
    testata.causale = codice;
    return true;
}

// Adds one line to the buffer from outside the grid. The article's own data are written first and
// the caller's values on top, since the other order would let the article overwrite them.
bool Movimento_magazzino::Aggiungi_riga(const Nuova_riga_movimento &r)
{
    Tabella &b = d->buffer;
    b.AppendBlank();
    b.ReplaceString("TIPO", r.tipo);
    b.ReplaceString("ARTICOLO", r.articolo);
    b.Commit();
    // The row was already appended, so a refused code leaves it marked deleted; loops over the
    // buffer skip it and the totals were not yet touched.
    if (!Dati_articolo_riga(true)) {
        b.Delete();
        b.Commit();
        return false;
    }
    // An empty text means keep the article's value, here and for the unit and VAT code below.
    if (!r.desc.isEmpty())
        b.ReplaceString("DESC", r.desc);
    if (!r.um.isEmpty())
        b.ReplaceString("UM", r.um);
    if (!r.iva.isEmpty())
        b.ReplaceString("IVA", r.iva);
    b.ReplaceString("TELAIO", r.telaio);
    b.ReplaceString("NLOTTO", r.lotto);
    b.ReplaceDouble("QTA", r.qta);
    // A price of 0 keeps the price proposed by the article. A special line has no article to
    // propose one, so its 0 is written as given.
    if (r.prezzo != 0 || Codice_riga_speciale(r.articolo).size())
        b.ReplaceDouble("PREZZO", r.prezzo);
    b.ReplaceDouble("SCONTO1", r.sconto1);
    b.ReplaceDouble("SCONTO2", r.sconto2);
    b.ReplaceDouble("COLORE", r.colore);
    b.ReplaceDouble("TAGLIA", r.taglia);
    b.ReplaceString("GARANZIA", r.garanzia ? QStringLiteral("S") : QString());
    // Comes after quantity, price and discounts, which it reads, and before Importo_dettaglio,
    // which reads the IMPORTO it writes.
    Calcola_importo_riga();
    b.Commit();
    Importo_dettaglio('+');
    return true;
}

// Fills the current buffer row from its TIPO and ARTICOLO. It returns false and leaves the row
// unchanged when the code does not exist.
bool Movimento_magazzino::Dati_articolo_riga(bool messaggio)
{
    Tabella &b = d->buffer;
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    // Special lines have no article record. RECART 0 also keeps them out of the stock posting.
    if (!Codice_riga_speciale(codice).isEmpty()) {
        b.ReplaceDouble("RECART", 0);
        b.Commit();
        return true;
    }
    const uint32_t rec = d->cercaCodice(tipo, codice);
    if (rec == 0) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + codice);
        return false;
    }
    Tabella &t = d->tabellaArticoli(tipo);
    // Salva refuses an ordinary line without this number and later uses it to lock and update the
    // article.
    b.ReplaceDouble("RECART", rec);
    // Writes the code as the archive spells it, since the search was made on an upper-case copy.
    b.ReplaceString("ARTICOLO", t.GetTrimString("CODICE"));
    b.ReplaceString("DESC", t.GetTrimString("DESC"));
    if (tipo == u"V") {
        b.ReplaceString("UM", t.GetTrimString("UNITA_MISU"));
        b.ReplaceString("IVA", t.GetTrimString("ALIQUOTA"));
        b.ReplaceDouble("TIPOCODICE", t.GetInteger("TIPOCODICE"));
        b.ReplaceDouble("TIPOINP", t.GetInteger("TIPOINP"));
        b.ReplaceDouble("PREZZO", t.GetDouble("PREZZO"));
        b.ReplaceDouble("MMCC_MERCI", t.GetInteger("MMCC_RICAV"));
        b.ReplaceDouble("SSSS_MERCI", t.GetInteger("SSSS_RICAV"));
    } else {
        // The two tables that can be read here may name the column differently: the first name
        // that exists is used and the second is then not looked at.
        for (const char *um : {"UNITA_MISU", "UM"})
            if (t.FieldNum(um) > 0) {
                b.ReplaceString("UM", t.GetTrimString(um));
                break;
            }
        for (const char *iva : {"ALIQUOTA", "IVA"})
            if (t.FieldNum(iva) > 0) {
                b.ReplaceString("IVA", t.GetTrimString(iva));
                break;
            }
        // A load is valued at the last cost, a sale at the first list.
        const char *prezzo = causale.cli_for == u"F" || causale.tipo == u"C" || causale.tipo == u"M"
                                 ? (tipo == u"A" ? "COSTO_ULT" : "COSTO")
                                 : "PREZZO_1";
        // A load from a supplier reads COSTO_ULT for type A and COSTO for type M, while a sale
        // reads PREZZO_1. If the table lacks that column the price already in the row stays.
        if (t.FieldNum(prezzo) > 0)
            b.ReplaceDouble("PREZZO", t.GetDouble(prezzo));
        if (t.FieldNum("GRUPPO") > 0)
            b.ReplaceString("GRUPPO", t.GetTrimString("GRUPPO"));
        // Both account numbers depend on this one test, so they are copied together or not at all.
        if (t.FieldNum("MMCC_RICAV") > 0) {
            b.ReplaceDouble("MMCC_MERCI", t.GetInteger("MMCC_RICAV"));
            b.ReplaceDouble("SSSS_MERCI", t.GetInteger("SSSS_RICAV"));
        }
    }
    b.Commit();
    return true;
}

// Writes IMPORTO for the current row from quantity, price and the line's own discounts. The three
// zeros at the end leave out the header discounts, which Calcola_totali applies later.
void Movimento_magazzino::Calcola_importo_riga()
{
    Tabella &b = d->buffer;
    const QString articolo = b.GetTrimString("ARTICOLO");
    double importo;
    if (b.GetInteger("TIPOCODICE") == 1 && b.GetDouble("QTA") == 0)
        importo = b.GetDouble("IMPORTO"); // a charge entered by amount
    else
        importo = Importo_riga(1, articolo, b.GetDouble("QTA"), b.GetDouble("PREZZO"), b.GetDouble("SCONTO1"),
                               b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST"), 0, 0, 0);
    b.ReplaceDouble("IMPORTO", Arrotonda(2, importo));
    b.Commit();
}

// Adjusts the running totals by the current row without reading the others. To change a row, call
// it with '-' before the edit and with '+' after it. Only tmer, tspe and tnet move; the discount,
// VAT and account figures need Calcola_totali.
void Movimento_magazzino::Importo_dettaglio(char segno)
{
    Tabella &b = d->buffer;
    if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
        return;
    const double s = segno == '-' ? -1.0 : 1.0;
    const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
    // The same lines are left out as in Calcola_totali, so both ways of totalling agree on what
    // counts.
    if (speciale == u".3" || senzaValore(b.GetString("UM"), b.GetString("GARANZIA")))
        return;
    const double importo = b.GetDouble("IMPORTO");
    if (rigaSpesa(speciale) || b.GetInteger("TIPOCODICE") == 1)
        totali.tspe = Arrotonda(2, totali.tspe + s * importo);
    else
        totali.tmer = Arrotonda(2, totali.tmer + s * importo);
    // With tmer 100.00, tsco 10.00 and tspe 5.00 the net is 95.00. The discount is the one left by
    // the last full calculation.
    totali.tnet = Arrotonda(2, totali.tmer - totali.tsco + totali.tspe);
}

// Rebuilds the totals from the buffer in one pass: goods and charges, net base by VAT code, net
// amount by account and then the tax. It leaves the buffer on another row.
void Movimento_magazzino::Calcola_totali()
{
    Tabella &b = d->buffer;
    totali = {};
    const Sconti_testata s{testata.sconto1, testata.sconto2, testata.scontopag};
    // The map sorts by code, so ordine_iva remembers the order in which codes first appear in the
    // lines; the slots follow that order.
    std::map<QString, double> per_iva;
    QStringList ordine_iva;
    const uint32_t n = b.RecCount();
    for (uint32_t i = 1; i <= n; ++i) {
        b.Go(i);
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        const QString articolo = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(articolo);
        if (speciale == u".3" || senzaValore(b.GetString("UM"), b.GetString("GARANZIA")))
            continue;
        const double importo = b.GetDouble("IMPORTO");
        double netto;
        if (rigaSpesa(speciale) || b.GetInteger("TIPOCODICE") == 1) {
            totali.tspe = Arrotonda(2, totali.tspe + importo);
            // Charges enter their VAT base in full, as header discounts apply to goods only.
            netto = importo;
        } else {
            totali.tmer = Arrotonda(2, totali.tmer + importo);
            netto = Arrotonda(2, Applica_percentuali(QStringLiteral("-"), 4, importo, s.s1, s.s2, s.sp));
            // The discount is the difference between two rounded figures. If 200.00 of goods comes
            // down to 180.00, tsco grows by 20.00, and so tmer less tsco matches the sum of the
            // net lines.
            totali.tsco = Arrotonda(2, totali.tsco + importo - netto);
        }
        const QString iva = b.GetTrimString("IVA").toUpper();
        // Must come before the next statement, whose per_iva[iva] creates the entry and would make
        // the code look already seen.
        if (!per_iva.count(iva))
            ordine_iva << iva;
        per_iva[iva] = Arrotonda(2, per_iva[iva] + netto);
        // Two numbers padded to four characters each. Salva cuts the key again at position 4, so
        // both widths must change together.
        const QString conto =
            Numero_con_spazi(b.GetInteger("MMCC_MERCI"), 4) + Numero_con_spazi(b.GetInteger("SSSS_MERCI"), 4);
        // A line with neither number set adds to the totals but to no account.
        if (b.GetInteger("MMCC_MERCI") > 0 || b.GetInteger("SSSS_MERCI") > 0) {
            const qsizetype k = totali.conti.indexOf(conto);
            if (k < 0) {
                totali.conti << conto;
                // conti and ricavi grow together; the position of a key in the first is the
                // position of its amount in the second.
                totali.ricavi.push_back(netto);
            } else {
                totali.ricavi[size_t(k)] = Arrotonda(2, totali.ricavi[size_t(k)] + netto);
            }
        }
    }
    totali.tnet = Arrotonda(2, totali.tmer - totali.tsco + totali.tspe);
    int slot = 0;
    for (const QString &iva : ordine_iva) {
        const double imponibile = per_iva[iva];
        // A negative result from Aliquota_iva is taken as 0, so it cannot produce a negative tax
        // on a positive base.
        const double aliquota = std::max(0.0, Aliquota_iva(d->tab_iva, iva));
        // Tax is rounded once on the summed base of a code. Three lines of 0.10 at 22 percent give
        // 0.30 and a tax of 0.07, where rounding line by line would give 0.06.
        const double imposta = Arrotonda(2, imponibile * aliquota / 100.0);
        // The arrays have six slots, the same number written to TOTFAT. A further code gets no
        // slot, but its base and tax still go into timp and tiva.
        if (slot < 6) {
            totali.iva[slot] = iva;
            totali.imponibile[slot] = imponibile;
            totali.imposta[slot] = imposta;
        }
        ++slot;
        totali.timp = Arrotonda(2, totali.timp + imponibile);
        totali.tiva = Arrotonda(2, totali.tiva + imposta);
    }
    totali.tgen = Arrotonda(2, totali.timp + totali.tiva);
}

// Counts rows neither deleted nor marked ELIMINATO. Rows still blank are counted too, and the
// buffer ends on another row.
int Movimento_magazzino::Righe_vive()
{
    Tabella &b = d->buffer;
    int n = 0;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!b.Eof() && !b.IsDeleted() && b.GetInteger("ELIMINATO") != 1)
            ++n;
    }
    return n;
}

// Tells whether a movement number exists under any date and, if data is given, returns that date.
// MOVMAG stays on the record the search reached.
bool Movimento_magazzino::Numero_usato(int numero, QDate *data)
{
    Tabella &m = d->movmag;
    m.Refresh();
    m.SetOrder(1);
    // Soft seek is needed because the key searched is only the leading part of the stored one. It
    // is switched off again at once, since other searches rely on exact matches.
    m.SetSoftSeek(true);
    m.Seek(Numero_con_spazi(numero, 6));
    m.SetSoftSeek(false);
    // A soft seek on a free number stops at the next higher one: searching 12 with 11 and 15
    // stored lands on 15, so the number must be compared.
    const bool usato = !m.Eof() && m.GetLong("N_REGISTRA") == numero;
    if (usato && data)
        *data = m.GetDate("DATA_REG");
    return usato;
}

// A proposal read without a lock: another workstation may take the number first. Salva reads the
// counter again under its lock before using it.
int Movimento_magazzino::Prossimo_numero()
{
    d->tab_mag.Refresh();
    d->tab_mag.GoTop();
    return d->tab_mag.Eof() ? 1 : d->tab_mag.GetLong("N_REGISTRA") + 1;
}

// Finds the header by the full key, number and date, and leaves the rest to Carica_record. If
// nothing is found the movement already in memory is untouched.
bool Movimento_magazzino::Carica(int numero, const QDate &data, bool messaggio)
{
    Tabella &m = d->movmag;
    m.Refresh();
    m.SetOrder(1);
    if (numero <= 0 || !m.Seek(chiaveMovimento(numero, data))) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento inesistente."));
        return false;
    }
    return Carica_record(m.RecNo());
}

// Brings a stored movement into memory: header, lines, accounting record, card and job sheet. It
// also sets aside the stored values that a later save or deletion must reverse.
bool Movimento_magazzino::Carica_record(uint32_t record)
{
    Tabella &m = d->movmag;
    m.Go(record);
    // Tested before Nuovo, so that a missing record does not wipe the movement on screen.
    if (m.Eof() || m.IsDeleted())
        return false;
    Nuovo();
    m.Go(record);
    Testata_movimento &t = testata;
    t.numero = m.GetLong("N_REGISTRA");
    t.data = m.GetDate("DATA_REG");
    t.mmcc = m.GetInteger("MMCC");
    t.ssss = m.GetInteger("SSSS");
    t.pagamento = m.GetInteger("PAGAMENTO");
    t.dep_entra = depositoValido(m.GetInteger("DEP_ENTRA"));
    t.dep_esce = depositoValido(m.GetInteger("DEP_ESCE"));
    t.listino = std::max(1, m.GetInteger("LISTINO"));
    t.sconto1 = m.GetDouble("SCONTO1");
    t.sconto2 = m.GetDouble("SCONTO2");
    t.scontopag = m.GetDouble("SCONTOPAG");
    t.n_document = m.GetLong("N_DOCUMENT");
    t.data_doc = m.GetDate("DATA_DOC");
    t.numfat = m.GetLong("NUMFAT");
    t.datfat = m.GetDate("DATFAT");
    t.commessa = m.GetLong("COMMESSA");
    t.codper = m.GetLong("CODPER");
    t.n_lavoffic = m.GetLong("N_LAVOFFIC");
    t.ncard = m.GetInteger("NCARD");
    t.cfidelity = m.GetTrimString("CFIDELITY");
    t.sco_n = m.GetTrimString("SCO_N");
    t.sco_d = m.GetDate("SCO_D");
    t.tipopagcas = m.GetTrimString("TIPOPAGCAS");
    const QString tipo_salvato = m.GetTrimString("TIPO").toUpper();
    const int codice_causale = m.GetInteger("CAUSALE");
    // Copied before the user can edit the header; storna depends on these staying as stored.
    d->sconti_salvati = {t.sconto1, t.sconto2, t.scontopag};
    d->dep_entra_salvato = t.dep_entra;
    d->dep_esce_salvato = t.dep_esce;
    d->imponibile_salvato = m.GetDouble("TIMP");
    // A causale that is no longer usable does not prevent loading. Only its code and the type
    // stored in the header are kept, with the other rules at their defaults.
    if (!Applica_causale(codice_causale, false)) {
        causale = {};
        causale.codice = codice_causale;
        causale.tipo = tipo_salvato;
        testata.causale = codice_causale;
    }

    // Lines, in key order while number and date still match.
    Tabella &r = d->movdet;
    Tabella &b = d->buffer;
    r.Refresh();
    r.SetOrder(1);
    r.SetSoftSeek(true);
    r.Seek(chiaveMovimento(t.numero, t.data));
    r.SetSoftSeek(false);
    for (; !r.Eof() && r.GetLong("N_REGISTRA") == t.numero && r.GetDate("DATA_REG") == t.data; r.Skip(1)) {
        // Remembered because it ties the buffer row to its stored line and because the position is
        // set again before the next Skip.
        const uint32_t punta = r.RecNo();
        b.AppendBlank();
        Copia_record(b, r);
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString codice = r.GetTrimString("ARTICOLO");
        uint32_t recart = 0;
        if (Codice_riga_speciale(codice).isEmpty()) {
            recart = d->cercaCodice(tipo, codice);
            // ARTVAR is still on the record cercaCodice just found, so its fields can be read
            // directly.
            if (tipo == u"V" && recart) {
                b.ReplaceDouble("TIPOCODICE", d->artvar.GetInteger("TIPOCODICE"));
                b.ReplaceDouble("TIPOINP", d->artvar.GetInteger("TIPOINP"));
            }
        }
        b.ReplaceDouble("RECART", recart);
        // Equal to RECART for now. Editing the line changes RECART alone, and the reversal goes on
        // using this one.
        b.ReplaceDouble("RECARTPRE", recart);
        b.ReplaceString("TIPOPRE", tipo);
        b.ReplaceDouble("PUNTA", punta);
        b.Commit();
        // Skip continues from the current record, so MOVDET must stand on this line again before
        // the loop moves on.
        r.Go(punta);
    }
    b.GoTop();

    // Accounting hand-over record and its status.
    d->record_totfat = 0;
    m_contabilizzato = false;
    if (t.n_document > 0 && t.data_doc.isValid()) {
        Tabella &tf = d->totfat;
        tf.Refresh();
        tf.SetOrder(1);
        // The key is date, document number padded to six and causale code padded to three. The
        // same document number under another causale is thus a different record.
        if (tf.Seek(dtos(t.data_doc) + Numero_con_spazi(t.n_document, 6) + Numero_con_spazi(codice_causale, 3))) {
            d->record_totfat = tf.RecNo();
            m_contabilizzato = tf.GetInteger("STATUS") > 0;
        }
    }
    // The card the movement charged.
    if (t.ncard > 0 && t.mmcc > 0 && t.ssss > 0) {
        t.record_carta = Seleziona_carta_fedelta(t.mmcc, t.ssss, t.ncard, false, &d->clicard, true);
        // testata.record_carta may change while editing; this copy does not.
        d->carta_salvata = t.record_carta;
    }
    // The job sheet this movement unloaded.
    if (causale.officina == u"S" && t.n_lavoffic > 0) {
        Tabella &o = d->officina;
        o.Refresh();
        o.SetOrder(1);
        o.SetSoftSeek(true);
        o.Seek(Numero_con_spazi(t.n_lavoffic, 6));
        o.SetSoftSeek(false);
        // Several rows can carry the same sheet number, so it walks through them to the one
        // unloaded by this very movement, recognised by its number and date.
        for (; !o.Eof() && o.GetLong("NUMERO") == t.n_lavoffic; o.Skip(1))
            if (o.GetLong("NUMDOC") == t.numero && o.GetDate("DATADOC") == t.data) {
                t.record_scheda = o.RecNo();
                break;
            }
    }
    m_record_testata = record;
    // Totals are worked out again from the lines. The amount charged to the card still comes from
    // the stored header, in imponibile_salvato.
    Calcola_totali();
    return true;
}

// Loads the next or previous movement in number and date order; verso is the step given to Skip.
// At either end it returns false and the movement in memory stays as it was.
bool Movimento_magazzino::Scorri(int verso)
{
    if (!Caricato())
        return false;
    Tabella &m = d->movmag;
    m.Refresh();
    m.SetOrder(1);
    m.Go(m_record_testata);
    for (m.Skip(verso); !m.Eof() && !m.Bof(); m.Skip(verso)) {
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        // Types outside these four, J included, are stepped over.
        if (tipo.size() == 1 && QStringLiteral("MCSV").contains(tipo))
            return Carica_record(m.RecNo());
    }
    return false;
}

namespace {

// One posting of a stock movement's lines and header, inside the open
// bracket and under the save locks.
struct Posta
{
    // References to objects of the running Salva or Elimina, so a Posta must not outlive that
    // call. Its methods return false at the first failure and leave it to the caller to cancel the
    // Registrazione.
    Movimento_magazzino::Impl &d;
    Movimento_magazzino &mov;
    Registrazione &reg;
    bool depositi = false, lotti = false;

    // Updates the stock progressives of one article, adding when applica is true and reversing
    // when it is false. Both directions fill the same structure, so a reversal mirrors the posting
    // as long as it gets the old values.
    bool progressivi(bool applica, const QString &tipo, uint32_t recart, uint32_t rectel, double qta, double valore,
                     int de, int du, int colore, int taglia, bool da_ordine, const QDate &data)
    {
        Riga_magazzino r;
        r.quantita = qta;
        r.valore = valore;
        r.record_articolo = recart;
        // Only type M has a chassis record; for type A it is 0 and the chassis table below is
        // null.
        r.record_telaio = tipo == u"M" ? rectel : 0;
        // Only a posting carries a date; a reversal passes an empty one.
        r.data_movimento = applica ? testoData(data) : QString();
        r.depositi = depositi;
        r.deposito_entrata = de;
        r.deposito_uscita = du;
        r.colore_attivo = colore > 0;
        r.colore = colore;
        r.taglia_attiva = tipo == u"A" && taglia > 0;
        r.taglia = tipo == u"A" ? taglia : 0;
        r.impegni = da_ordine;
        r.tabella_depositi = &d.depositi;
        r.tabella_telai = tipo == u"M" ? &d.mezzitel : nullptr;
        // Aggiorna_progressivi takes its rules from the current CAUSAMAG record, so the table is
        // positioned right before the call.
        d.causamag.Go(uint32_t(mov.causale.codice));
        return Aggiorna_progressivi(applica, d.causamag, tipo == u"M" ? d.mezzi : d.articoli, r);
    }

    // Updates what goes beyond the article record: stock held at the customer and stock by lot.
    // Both callers use it for type A lines only.
    bool accessori(bool applica, const QString &codice, const QString &lotto, double qta, uint32_t recart, int de,
                   int du)
    {
        d.causamag.Go(uint32_t(mov.causale.codice));
        if (mov.causale.cli_for == u"C" &&
            !Aggiorna_giacenza_presso_cliente(applica, false, d.causamag, d.clidepar, d.articoli, mov.testata.mmcc,
                                              mov.testata.ssss, codice, qta, recart))
            return false;
        // Skipped when lots are not managed or when the line names none.
        if (lotti && !lotto.trimmed().isEmpty() &&
            !Aggiorna_giacenza_lotto(applica, d.causamag, d.artlot, codice, lotto, depositi, de, du, qta))
            return false;
        return true;
    }

    // Recalculates the last cost of an article, counting the line at punta when mantieni is true
    // and leaving it out when false. The line must still exist in MOVDET, since that table is
    // positioned on it first. Type M passes no alternative supplier table and no account.
    bool ultimoCosto(bool mantieni, const QString &tipo, uint32_t recart, uint32_t punta)
    {
        d.movdet.Go(punta);
        d.causamag.Go(uint32_t(mov.causale.codice));
        const bool a = tipo == u"A";
        return Aggiorna_ultimo_costo(recart, tipo, mantieni, d.movdet, d.causamag, a ? d.articoli : d.mezzi,
                                     a ? &d.fornalt : nullptr, &d.areedit, &d.movpre, &d.ditta,
                                     a ? mov.testata.mmcc : 0, a ? mov.testata.ssss : 0);
    }

    // Reverses what the stored line PUNTA posted (stored header values).
    bool storna(uint32_t punta, const QString &tipopre, uint32_t recartpre, uint32_t rectelpre, bool togli)
    {
        Tabella &r = d.movdet;
        r.Go(punta);
        // With no stored line there is nothing to reverse, and this counts as success.
        if (r.Eof())
            return true;
        // Everything needed is read now, because the calls below may move MOVDET away from this
        // line.
        const QString codice = r.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const double qta = r.GetDouble("QTA");
        const double valore = valoreRiga(r, false, d.sconti_salvati);
        const int colore = r.GetInteger("COLORE"), taglia = r.GetInteger("TAGLIA");
        const bool da_ordine = r.GetInteger("ORDINE") > 0;
        const QString lotto = r.GetTrimString("NLOTTO");
        // Must match the test Salva uses before posting: a line that posted nothing must reverse
        // nothing.
        if (!rigaSpeciale(speciale) && speciale != u".2" && recartpre > 0) {
            if (tipopre == u"A") {
                if (!progressivi(false, tipopre, recartpre, 0, qta, valore, d.dep_entra_salvato, d.dep_esce_salvato,
                                 colore, taglia, da_ordine, {}) ||
                    !accessori(false, codice, lotto, qta, recartpre, d.dep_entra_salvato, d.dep_esce_salvato))
                    return false;
            } else if (tipopre == u"M") {
                if (!progressivi(false, tipopre, recartpre, rectelpre, qta, valore, d.dep_entra_salvato,
                                 d.dep_esce_salvato, colore, 0, da_ordine, {}))
                    return false;
            }
        }
        // Only for a line that goes away. A line that stays is overwritten by Salva in the same
        // record, and its last cost is then recalculated from the new content.
        if (togli) {
            // The last cost comes from the remaining loads, this one left out.
            if ((tipopre == u"A" || tipopre == u"M") && recartpre > 0 && !ultimoCosto(false, tipopre, recartpre, punta))
                return false;
            // ultimoCosto worked on MOVDET, so the position is set again; otherwise another line
            // could be deleted.
            r.Go(punta);
            // Has to see the record before it changes, so it precedes Delete.
            reg.Prima_di_modificare(r);
            r.Delete();
            r.Commit();
            dopoCommit(r);
        }
        return true;
    }
};

} // namespace

// Checks the buffer row on which Salva has stopped; i serves only for messages. Plain errors are
// refused, doubtful cases are put to the user. The flags and lists belong to Salva and carry over
// from row to row, which is how repeated codes are noticed.
bool Movimento_magazzino::Controlla_riga(uint32_t i, bool vendita, const QString &sco_merce, bool &chiedi_prezzo,
                                         bool &chiedi_ripetuti, QStringList &articoli_visti, QStringList &telai_visti)
{
    Tabella &b = d->buffer;
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString codice = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(codice);
    const int tipocodice = b.GetInteger("TIPOCODICE"), tipoinp = b.GetInteger("TIPOINP");
    // Type V lines with both values set are entered by amount, so quantity and price are not
    // required of them.
    const bool a_importo = tipo == u"V" && tipocodice != 0 && tipoinp != 0;
    const bool semplice = !rigaSpeciale(speciale) && !a_importo;
    // Lines whose amount matters by itself. A type V line with both values at 1 is also a_importo:
    // it may have quantity 0, but in a sale its amount may not be 0.
    const bool spesa = speciale == u".1" || speciale == u".5" || (tipocodice == 1 && tipoinp == 1);
    const QString um = b.GetTrimString("UM").toUpper();
    const double qta = b.GetDouble("QTA"), prezzo = b.GetDouble("PREZZO"), importo = b.GetDouble("IMPORTO");
    const QString n = QString::number(i);
    const QString riga = QStringLiteral(", alla Riga N° ") + n;
    const QString con_codice = QStringLiteral("Codice \"") + codice + QStringLiteral("\"");
    const QString impossibile = QStringLiteral("\n\nImpossibile confermare");
    auto rifiuta = [](const QString &testo) {
        Mostra_messaggio(testo);
        return false;
    };
    // Accetta (1), Annulla (2), Accetta tutti (3).
    auto verifica = [&](const QString &motivo, bool &domanda) {
        const int scelta =
            Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nRiga n° ") + n + QStringLiteral("\n\n") + motivo +
                                   QStringLiteral("\n\nCodice : ") + codice + QStringLiteral("\nDescrizione : ") +
                                   b.GetTrimString("DESC") + QStringLiteral("\n\nCosa fare ?"),
                               QStringLiteral(" Verifica "),
                               {QStringLiteral("Accetta"), QStringLiteral("Annulla"), QStringLiteral("Accetta tutti")});
        // Accepting all clears the caller's flag, so that question is not asked again for the
        // remaining rows of this save.
        if (scelta == 3)
            domanda = false;
        return scelta == 1 || scelta == 3;
    };

    if (codice.isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Codice non specificato") + riga);
    if (semplice && qta == 0)
        return rifiuta(QStringLiteral("ATTENZIONE !\n\n") + con_codice + QStringLiteral(" con qtà non specificata") +
                       riga + impossibile);
    if (semplice && qta < 0 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE ! ") + con_codice +
                            QStringLiteral(" con qtà minore di zero. Accetti ?") + riga,
                        QStringLiteral("Controllo"), 292) != Si)
        return false;
    // Code .3 is exempt because it enters no total and so no VAT base.
    if (speciale != u".3" && b.GetTrimString("IVA").isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE !\n\n") + con_codice +
                       QStringLiteral(" con codice IVA non specificato") + riga + impossibile);
    if (semplice && prezzo < 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! ") + con_codice + QStringLiteral(" con prezzo minore di zero.") +
                       impossibile);
    // The question comes last in the chain, so the user sees it only when the other conditions
    // hold and it has not been switched off.
    if ((causale.valorizzata || vendita) && speciale != u".1" && speciale != u".3" && speciale != u".5" && !a_importo &&
        prezzo == 0 && chiedi_prezzo && !verifica(QStringLiteral("Codice con Prezzo non specificato."), chiedi_prezzo))
        return false;
    if (causale.valorizzata && !vendita && spesa && importo <= 0 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE ! ") + con_codice +
                            QStringLiteral(" con importo non specificato o minore di zero") + riga +
                            QStringLiteral(". Accetti ?"),
                        QStringLiteral("Controllo"), 292) != Si)
        return false;
    // In a sale a charge without amount is refused outright, while the check above lets other
    // valued movements confirm it.
    if (vendita && spesa && importo == 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! ") + con_codice + QStringLiteral(" con importo non specificato") +
                       riga + impossibile);
    // With codici_uguali set, a sale may repeat an article without being asked; other movements
    // still ask.
    if (tipo == u"A" && chiedi_ripetuti && (!codici_uguali || !vendita)) {
        const QString chiave = codice.leftJustified(20, QLatin1Char(' ')) + QStringLiteral("||");
        if (articoli_visti.contains(chiave) &&
            !verifica(QStringLiteral("Articolo movimentato più volte."), chiedi_ripetuti))
            return false;
        // Once the user has accepted all repeats the list is no longer consulted, so it stops
        // growing.
        if (chiedi_ripetuti)
            articoli_visti << chiave;
    }
    if (tipo == u"M") {
        const QString telaio = b.GetTrimString("TELAIO").toUpper();
        if (telaio.isEmpty())
            return rifiuta(QStringLiteral("ATTENZIONE !\n\nMezzo ") + codice +
                           QStringLiteral(" con Telaio non specificato.\n\nRiga n° ") + n +
                           QStringLiteral(". Impossibile confermare"));
        const QString chiave = telaio.leftJustified(20, QLatin1Char(' '));
        // Unlike articles, a chassis cannot be repeated and no confirmation is offered. The
        // comparison ignores case and outer blanks.
        if (telai_visti.contains(chiave))
            return rifiuta(QStringLiteral("ATTENZIONE !\n\nTelaio ") + chiave +
                           QStringLiteral(" movimentato più volte.\n\nRiga n° ") + n +
                           QStringLiteral(". Impossibile confermare"));
        telai_visti << chiave;
    }
    if (um == u"OM" && vendita)
        return rifiuta(
            QStringLiteral("ATTENZIONE ! Impossibile selezionare codici con Omaggi per la Vendita al Dettaglio") +
            riga);
    if (um == u"SM" && sco_merce.isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! ") + con_codice + QStringLiteral(" con Unità di Misura ") + um +
                       QStringLiteral(" errata") + riga);
    return true;
}

// Stores the movement in memory, new or modified. False means it was not confirmed; campo_errore
// then often names the form control to return to. Checks and questions come first, then locks,
// repeated reads, numbering and posting. After the Registrazione has opened, each failure must
// call Annulla before returning.
bool Movimento_magazzino::Salva()
{
    campo_errore.clear();
    Impl &x = *d;
    const bool modifica = Caricato();

    // Header checks.
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    // Early answer from the status seen at loading; the binding check is repeated under the locks.
    if (modifica && m_contabilizzato)
        return ferma(Testo_contabilizzato, "ME_DATA_REG");
    // Can be true after a load whose causale was not usable, where the type came from the stored
    // header.
    if (modifica && (causale.tipo.size() != 1 || !QStringLiteral("MCSVJ").contains(causale.tipo)))
        return ferma(QStringLiteral("ATTENZIONE ! Movimento non modificabile"), "ME_DATA_REG");
    if (!testata.data.isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire la data del Movimento"), "ME_DATA_REG");
    const QDate inizio = QDate::fromString(Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    const QDate fine = QDate::fromString(Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    // A limit that is not a valid date is not applied.
    if ((inizio.isValid() && testata.data < inizio) || (fine.isValid() && testata.data > fine))
        return ferma(QStringLiteral("ATTENZIONE ! Data Movimento inferiore o superiore al periodo di lavoro"),
                     "ME_DATA_REG");
    if (testata.data > QDate::currentDate() &&
        Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nLa Data del Movimento è superiore alla data del giorno.\n\nSi è "
                           "sicuri di emettere il documento con questa data ?"),
            QStringLiteral("Movimento"), 292) != Si) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        return false;
    }
    // Also catches a code written into the header without a successful Applica_causale, in which
    // case the rules in memory belong to another causale.
    if (causale.codice <= 0 || causale.codice != testata.causale)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la causale"), "AE_CAUSALE");
    if (!causale.cli_for.isEmpty() && (testata.mmcc <= 0 || testata.ssss <= 0))
        return ferma(causale.cli_for == u"C" ? QStringLiteral("ATTENZIONE ! Selezionare il Cliente")
                                             : QStringLiteral("ATTENZIONE ! Selezionare il Fornitore"),
                     "AE_MMCC");
    if (causale.tipo == u"C" && causale.cli_for == u"F" && (testata.n_document <= 0 || !testata.data_doc.isValid()) &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE ! Numero o Data del Documento di Carico non specificati. Confermi "
                                       "lo stesso ?"),
                        QStringLiteral("Controllo"), 292) != Si) {
        campo_errore = QStringLiteral("AE_N_DOCUMENT");
        return false;
    }
    x.tab_mag.Refresh();
    const bool depositi = x.depositi_attivi();
    if (depositi) {
        const QString giacenza = [&] {
            x.causamag.Go(uint32_t(causale.codice));
            return testoCampo(x.causamag, "GIACENZA");
        }();
        // GIACENZA + needs the warehouse of entry and - the one of exit. Type M needs both, and
        // they must differ.
        const bool entra = causale.tipo == u"M" || giacenza == u"+";
        const bool esce = causale.tipo == u"M" || giacenza == u"-";
        if (entra && depositoValido(testata.dep_entra) == 0)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il Deposito di Entrata"), "CB_DEP_ENTRA");
        if (esce && depositoValido(testata.dep_esce) == 0)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il Deposito di Uscita"), "CB_DEP_ESCE");
        if (entra && esce && testata.dep_entra == testata.dep_esce)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare Depositi diversi tra Entrata e Uscita"),
                         "CB_DEP_ENTRA");
    }
    // Only a number typed by hand is checked here; 0 or less asks for an automatic one further
    // down.
    if (!modifica && testata.numero > 0) {
        QDate data_usata;
        if (Numero_usato(testata.numero, &data_usata))
            return ferma(QStringLiteral("ATTENZIONE !\n\nIl N° Movimento selezionato è stato già caricato in "
                                        "archivio.\nControllare il Movimento n° ") +
                             QString::number(testata.numero) + QStringLiteral(" del ") + testoData(data_usata),
                         "AE_N_REGISTRA");
        // A typed number may fill a gap but not run ahead of the counter. With the counter at 120,
        // a free number up to 120 is accepted and 121 is refused.
        if (testata.numero > Prossimo_numero() - 1)
            return ferma(QStringLiteral("ATTENZIONE ! N° Movimento maggiore di quello esistente in tabella"),
                         "AE_N_REGISTRA");
    }
    const bool vendita = causale.tipo == u"V" || causale.tipo == u"J";
    if (!modifica && !causale.cli_for.isEmpty() && (causale.tipo == u"C" || causale.tipo == u"S")) {
        if (testata.n_document > 0 && !testata.data_doc.isValid())
            return ferma(QStringLiteral("ATTENZIONE ! Inserire la data del Documento"), "ME_DATA_DOC");
        if (testata.n_document == 0 && testata.data_doc.isValid())
            return ferma(QStringLiteral("ATTENZIONE ! Inserire il Numero del Documento"), "AE_N_DOCUMENT");
        // Looks for the same document already entered with the same causale and party, by means of
        // order 2, whose key is number, date, causale and account.
        if (testata.n_document > 0) {
            Tabella &m = x.movmag;
            m.Refresh();
            m.SetOrder(2);
            const bool trovato = m.Seek(Numero_con_spazi(testata.n_document, 6) + dtos(testata.data_doc) +
                                        Numero_con_spazi(causale.codice, 3) + Numero_con_spazi(testata.mmcc, 4) +
                                        Numero_con_spazi(testata.ssss, 4));
            // Built before the order is switched back, while MOVMAG is still on the record found.
            const QString testo = QStringLiteral("ATTENZIONE !\n\nIl documento selezionato è stato già caricato in "
                                                 "archivio.\nControllare il Movimento n° ") +
                                  QString::number(m.GetLong("N_REGISTRA")) + QStringLiteral(" del ") +
                                  m.GetDateString("DATA_REG");
            m.SetOrder(1);
            if (trovato) {
                // A repeated document is refused for type S, while for type C the user may go on.
                if (causale.tipo == u"S")
                    return ferma(testo, "AE_N_DOCUMENT");
                if (Chiedi_conferma(testo + QStringLiteral("\n\nSi vuole procedere lo stesso ?"),
                                    QStringLiteral(" Verifica documento "), 292) != Si) {
                    campo_errore = QStringLiteral("AE_N_DOCUMENT");
                    return false;
                }
            }
        }
    }

    // Line pass: line values, totals, summaries.
    Tabella &b = x.buffer;
    const Sconti_testata sconti{testata.sconto1, testata.sconto2, testata.scontopag};
    int dettagli = 0;
    const QString sco_merce = testoCampo(x.tab_mag, "SCO_MERCE");
    bool chiedi_prezzo = true, chiedi_ripetuti = true;
    QStringList articoli_visti, telai_visti;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const QString articolo = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(articolo);
        // Skipped before the checks, as otherwise the missing code would be refused.
        if (articolo.isEmpty() && b.GetDouble("QTA") == 0 && b.GetDouble("IMPORTO") == 0)
            continue; // an empty line left by the grid
        if (!articolo.isEmpty() && speciale.isEmpty() && b.GetInteger("RECART") <= 0) {
            campo_errore = QStringLiteral("DBG_MOV");
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente alla riga ") + QString::number(i) +
                             QStringLiteral(" : ") + articolo);
            return false;
        }
        if (!Controlla_riga(i, vendita, sco_merce, chiedi_prezzo, chiedi_ripetuti, articoli_visti, telai_visti)) {
            campo_errore = QStringLiteral("DBG_MOV");
            return false;
        }
        const bool a_importo = tipo == u"V" && b.GetInteger("TIPOCODICE") != 0 && b.GetInteger("TIPOINP") != 0;
        // Charges, code .3 and lines entered by amount are not details; a movement made only of
        // them is refused after the loop.
        if (!(speciale == u".1" || speciale == u".3" || speciale == u".5" || a_importo))
            ++dettagli;
        // Type M is stored on the lines as C, so its lines also get a cost date and a net cost
        // below.
        const QString tipomov = causale.tipo == u"C" || causale.tipo == u"M" ? QStringLiteral("C") : causale.tipo;
        b.ReplaceString("TIPOMOV", tipomov);
        // The document date if there is one, otherwise the movement date. Lines other than loads
        // get an empty date.
        b.ReplaceDate("DATACOS",
                      tipomov == u"C" ? (testata.data_doc.isValid() ? testata.data_doc : testata.data) : QDate());
        const bool costo = tipomov == u"C" && (tipo == u"A" || tipo == u"M");
        // Unit price less the three discounts of the line; header discounts are not part of it.
        b.ReplaceDouble("COSTONET", costo ? Applica_percentuali(QStringLiteral("-"), 4, b.GetDouble("PREZZO"),
                                                                b.GetDouble("SCONTO1"), b.GetDouble("SCONTO2"),
                                                                b.GetDouble("SCONTOLIST"))
                                          : 0.0);
        // The same calculation as the value posted to stock later, so the line records what it
        // contributed.
        b.ReplaceDouble("IMPORTONET", Arrotonda(2, valoreRiga(b, true, sconti)));
        b.Commit();
    }
    if (dettagli == 0) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento senza dettagli."));
        return false;
    }
    Calcola_totali();
    if (totali.tgen < 0)
        return ferma(QStringLiteral("ATTENZIONE ! Totale del Documento minore di Zero"), "ME_DATA_REG");
    if (totali.tgen == 0 && vendita &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nTotale del Documento uguale a Zero. Confermi lo stesso ?"),
                        QStringLiteral(" Selezione "), 292) != Si)
        return false;
    // A new sale gets its document number only after the locks, so Movimento_con_totfat may still
    // say no here; adding vendita checks the accounts in time.
    const bool con_totfat = Movimento_con_totfat(causale, testata.n_document, testata.data_doc) || vendita;
    // TOTFAT has twelve account slots, so a thirteenth account could not be handed over.
    if (con_totfat && causale.agg_tf && totali.conti.size() > 12)
        return ferma(QStringLiteral("ATTENZIONE !\n\nIl Movimento utilizza più di 12 Codici Ricavi diversi.\n\n"
                                    "Impossibile passare il documento alla contabilità."),
                     "ME_DATA_REG");
    QString errore;
    // Done before locks and numbering, so an oversized total costs nothing but a message.
    for (auto [campo, valore] : {std::pair{"TMER", totali.tmer}, std::pair{"TNET", totali.tnet},
                                 std::pair{"TIMP", totali.timp}, std::pair{"TGEN", totali.tgen}})
        if (!Valore_nel_campo(x.movmag, campo, valore, errore))
            return ferma(errore, "ME_DATA_REG");

    // Save locks, in the global order.
    Blocchi_documento blocchi;
    blocchi.Tabella_intera(x.movdet);
    // A change touches one known header. A new movement appends one, and the whole-table lock also
    // keeps others from adding the same number in the meantime.
    if (modifica)
        blocchi.Record(x.movmag, m_record_testata);
    else
        blocchi.Tabella_intera(x.movmag);
    blocchi.Record(x.tab_mag, 1);
    blocchi.Tabella_intera(x.fornalt);
    if (x.record_totfat)
        blocchi.Record(x.totfat, x.record_totfat);
    else
        blocchi.Tabella_intera(x.totfat);
    if (causale.cli_for == u"C")
        blocchi.Tabella_intera(x.clidepar);
    // The card now chosen and the one charged before may be two different records, and both
    // balances change.
    blocchi.Record(x.clicard, testata.record_carta);
    blocchi.Record(x.clicard, x.carta_salvata);
    const bool lotti = x.lotti();
    if (lotti)
        blocchi.Tabella_intera(x.artlot);
    // Only a new movement unloads a job sheet; changing a movement leaves the sheet as it is.
    const bool scheda = causale.officina == u"S" && testata.record_scheda > 0 && !modifica;
    if (scheda)
        blocchi.Record(x.officina, testata.record_scheda);
    // Deleted rows are included on purpose, because their stored line will be reversed. Both the
    // present article and the one at loading are locked: changing a line from one article to
    // another updates both.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        const QString tipo = b.GetTrimString("TIPO").toUpper(), tipopre = b.GetTrimString("TIPOPRE").toUpper();
        if (tipo == u"A" || tipo == u"M")
            blocchi.Record(tipo == u"A" ? x.articoli : x.mezzi, uint32_t(b.GetInteger("RECART")));
        if (tipopre == u"A" || tipopre == u"M")
            blocchi.Record(tipopre == u"A" ? x.articoli : x.mezzi, uint32_t(b.GetInteger("RECARTPRE")));
    }
    if (!blocchi.Prendi()) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        return false;
    }

    // Facts another workstation may have changed, read again under the locks.
    if (x.contabilizzato()) {
        m_contabilizzato = true;
        return ferma(Testo_contabilizzato, "ME_DATA_REG");
    }
    // A job sheet is unloaded once: its state is read again under its lock.
    if (scheda) {
        x.officina.Go(testata.record_scheda);
        x.officina.Refresh();
        if (x.officina.Eof() || x.officina.IsDeleted() || x.officina.GetTrimString("STATO").toUpper() == u"F")
            return ferma(QStringLiteral("ATTENZIONE ! Scheda officina già scaricata da un altro movimento."),
                         "AE_N_LAVOFFIC");
    }
    if (causale.card && testata.ncard > 0 && testata.record_carta > 0) {
        x.clicard.Go(testata.record_carta);
        x.clicard.Refresh();
        // The card was already charged with the stored amount, so it is given back for the
        // comparison. With 30.00 left, 100.00 stored and a new total of 120.00 the same card has
        // 130.00 and no question is asked; another card with 30.00 would ask.
        const double restituito = x.carta_salvata == testata.record_carta ? x.imponibile_salvato : 0.0;
        const double residuo = Arrotonda(2, Residuo_carta(x.clicard) + restituito);
        if (residuo < totali.timp &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nCARD N° ") + QString::number(testata.ncard) +
                                QStringLiteral("\n\nIl totale utilizzo carta è minore rispetto al totale del "
                                               "Movimento.\n\nSi vuole confermare il Movimento associando alla CARD "
                                               "un importo superiore ?"),
                            QStringLiteral(" Conferma "), 292) != Si) {
            campo_errore = QStringLiteral("ME_DATA_REG");
            return false;
        }
    }
    // Counters: record 1 of TAB_MAG is locked and read again.
    x.tab_mag.GoTop();
    x.tab_mag.Refresh();
    int numero = testata.numero;
    if (!modifica && numero <= 0) {
        numero = x.tab_mag.GetLong("N_REGISTRA") + 1;
        if (numero <= 0)
            return ferma(QStringLiteral("ATTENZIONE !\n\nIl Numero Movimento assegnato in automatico è inferiore o "
                                        "uguale a zero.\n\nImpossibile proseguire."),
                         "ME_DATA_REG");
        // Numbers take six places in the keys, so 999999 is the last one that fits.
        if (numero > 999999)
            return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei Movimenti.\nImpossibile "
                                        "proseguire."),
                         "ME_DATA_REG");
        QDate data_usata;
        // The counter may lag behind the archive, so the automatic number is checked against
        // existing headers too.
        if (Numero_usato(numero, &data_usata))
            return ferma(QStringLiteral("ATTENZIONE !\n\nIl N° Movimento assegnato in automatico è già presente in "
                                        "archivio.\nControllare il Movimento n° ") +
                             QString::number(numero) + QStringLiteral(" del ") + testoData(data_usata),
                         "AE_N_REGISTRA");
        x.tab_mag.GoTop();
        // The counter is advanced before the Registrazione opens and is not registered in it.
        x.tab_mag.ReplaceLong("N_REGISTRA", numero);
        x.tab_mag.Commit();
        dopoCommit(x.tab_mag);
    }
    int documento = testata.n_document;
    QDate data_documento = testata.data_doc;
    // A sale takes its document number from the receipt counter and its document date from the
    // movement. A modified sale that already has a number keeps it.
    if (vendita && (!modifica || documento <= 0)) {
        x.tab_mag.GoTop();
        const int scontrino = x.tab_mag.GetLong("N_SCONTRI") + 1;
        if (scontrino > 999999)
            return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione degli Scontrini.\nImpossibile "
                                        "proseguire."),
                         "ME_DATA_REG");
        x.tab_mag.ReplaceLong("N_SCONTRI", scontrino);
        x.tab_mag.Commit();
        dopoCommit(x.tab_mag);
        documento = scontrino;
        data_documento = testata.data;
    }
    // Written back to the header now because lines, header and accounting record below all read
    // the final values from here.
    testata.numero = numero;
    testata.n_document = documento;
    testata.data_doc = data_documento;

    // Posting, inside the bracket.
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Movimento n° ") + QString::number(numero) + QStringLiteral(" del ") +
                    testoData(testata.data)))
        return false;
    Posta p{x, *this, reg, depositi, lotti};
    const int de = depositoValido(testata.dep_entra), du = depositoValido(testata.dep_esce);
    b.SetOrder(0);
    // Fixed before the loop. Rows are visited by record number, so order 0 has to be in force.
    const uint32_t n = b.RecCount();
    for (uint32_t i = 1; i <= n; ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        const bool cancellata = b.IsDeleted() || b.GetInteger("ELIMINATO") == 1;
        // Negative values are cut to 0 before the conversion, since as unsigned they would become
        // huge record numbers.
        const uint32_t punta = uint32_t(std::max(0, b.GetInteger("PUNTA")));
        const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
        const uint32_t recartpre = uint32_t(std::max(0, b.GetInteger("RECARTPRE")));
        const uint32_t rectelpre = uint32_t(std::max(0, b.GetInteger("RECTELPRE")));
        // The old effect is taken off before the new one is added: a line going from 10 to 12
        // posts minus 10, then plus 12. A row the user deleted is reversed and its stored line
        // removed as well.
        if (punta > 0 && modifica && !p.storna(punta, tipopre, recartpre, rectelpre, cancellata)) {
            reg.Annulla();
            return false;
        }
        // Nothing more to post. A row added and deleted before saving has PUNTA 0 and so leaves no
        // trace.
        if (cancellata) {
            b.Go(i);
            if (!b.IsDeleted()) {
                b.Delete();
                b.Commit();
            }
            continue;
        }
        b.Go(i);
        if (b.GetTrimString("ARTICOLO").isEmpty() && b.GetDouble("QTA") == 0 && b.GetDouble("IMPORTO") == 0)
            continue;
        // Copied to the line before it is stored: number and date form the key by which
        // Carica_record finds the lines again.
        b.ReplaceLong("N_REGISTRA", numero);
        b.ReplaceDate("DATA_REG", testata.data);
        b.ReplaceDouble("CAUSALE", causale.codice);
        b.ReplaceLong("COMMESSA", testata.commessa);
        b.ReplaceLong("CODPER", testata.codper);
        b.ReplaceDouble("MMCC", testata.mmcc);
        b.ReplaceDouble("SSSS", testata.ssss);
        b.Commit();
        Tabella &r = x.movdet;
        // An existing line is overwritten in place and keeps its record number; a new one is
        // appended.
        if (punta > 0 && modifica) {
            r.Go(punta);
            reg.Prima_di_modificare(r);
        } else {
            reg.Accoda(r);
        }
        Copia_record(r, b);
        dopoCommit(r);
        const uint32_t scritta = r.RecNo();
        // From now on the buffer row refers to a stored line.
        b.ReplaceDouble("PUNTA", scritta);
        b.Commit();

        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
        // Mirrors the test in storna. Type V lines are stored but move no stock.
        if (!rigaSpeciale(speciale) && speciale != u".2" && recart > 0 && (tipo == u"A" || tipo == u"M")) {
            const double qta = b.GetDouble("QTA");
            const double valore = valoreRiga(b, true, sconti);
            const bool ok =
                p.progressivi(true, tipo, recart, uint32_t(std::max(0, b.GetInteger("RECTEL"))), qta, valore, de, du,
                              b.GetInteger("COLORE"), b.GetInteger("TAGLIA"), b.GetInteger("ORDINE") > 0,
                              testata.data) &&
                (tipo != u"A" || p.accessori(true, codice, b.GetTrimString("NLOTTO"), qta, recart, de, du)) &&
                p.ultimoCosto(true, tipo, recart, scritta);
            if (!ok) {
                reg.Annulla();
                return false;
            }
        }
    }

    // Header.
    Tabella &m = x.movmag;
    // Number, date, causale and type are written only when the header is created.
    if (modifica) {
        m.Go(m_record_testata);
        reg.Prima_di_modificare(m);
    } else {
        reg.Accoda(m);
        m.ReplaceLong("N_REGISTRA", numero);
        m.ReplaceDate("DATA_REG", testata.data);
        m.ReplaceDouble("CAUSALE", causale.codice);
        m.ReplaceString("TIPO", causale.tipo);
    }
    m.ReplaceDouble("MMCC", testata.mmcc);
    m.ReplaceDouble("SSSS", testata.ssss);
    m.ReplaceLong("N_DOCUMENT", testata.n_document);
    m.ReplaceDate("DATA_DOC", testata.data_doc);
    m.ReplaceString("SCELTACF", causale.cli_for);
    m.ReplaceDouble("DEP_ESCE", du);
    m.ReplaceDouble("DEP_ENTRA", de);
    m.ReplaceLong("COMMESSA", testata.commessa);
    m.ReplaceDouble("PAGAMENTO", testata.pagamento);
    m.ReplaceDouble("LISTINO", testata.listino);
    m.ReplaceLong("N_LAVOFFIC", testata.n_lavoffic);
    m.ReplaceDouble("SCONTO1", testata.sconto1);
    m.ReplaceDouble("SCONTO2", testata.sconto2);
    m.ReplaceDouble("SCONTOPAG", testata.scontopag);
    m.ReplaceDouble("TMER", totali.tmer);
    m.ReplaceDouble("TSCO", totali.tsco);
    m.ReplaceDouble("TSPE", totali.tspe);
    m.ReplaceDouble("TNET", totali.tnet);
    m.ReplaceDouble("TIMP", totali.timp);
    m.ReplaceDouble("TIVA", totali.tiva);
    m.ReplaceDouble("TGEN", totali.tgen);
    m.ReplaceLong("CODPER", testata.codper);
    m.ReplaceLong("NUMFAT", testata.numfat);
    m.ReplaceDate("DATFAT", testata.datfat);
    m.ReplaceString("TIPOPAGCAS", vendita ? testata.tipopagcas : QString());
    m.ReplaceDouble("NCARD", testata.ncard);
    m.ReplaceString("SCO_N", causale.tipo == u"J" ? testata.sco_n : QString());
    m.ReplaceDate("SCO_D", causale.tipo == u"J" ? testata.sco_d : QDate());
    m.ReplaceString("CFIDELITY", testata.cfidelity);
    m.Commit();
    dopoCommit(m);
    // Kept in a local variable and moved to the member only after the Registrazione has closed
    // successfully.
    const uint32_t record_testata = m.RecNo();

    // Accounting hand-over.
    Tabella &tf = x.totfat;
    // Asked again now that a sale has its document number and date.
    if (Movimento_con_totfat(causale, testata.n_document, testata.data_doc)) {
        if (x.record_totfat) {
            tf.Go(x.record_totfat);
            reg.Prima_di_modificare(tf);
        } else {
            reg.Accoda(tf);
        }
        tf.ReplaceString("TIPO", causale.tipo == u"C"   ? QStringLiteral("CF")
                                 : causale.tipo == u"J" ? QStringLiteral("RE")
                                                        : QStringLiteral("VE"));
        tf.ReplaceDate("DATA", testata.data_doc);
        tf.ReplaceLong("NUMERO", testata.n_document);
        tf.ReplaceDouble("CAUSAM", causale.codice);
        tf.ReplaceDouble("CAUSALE", causale.cs_contab);
        tf.ReplaceDouble("MMCC_CLI", testata.mmcc);
        tf.ReplaceDouble("SSSS_CLI", testata.ssss);
        tf.ReplaceDouble("PAGAMENTO", testata.pagamento);
        tf.ReplaceDouble("T_FATTURA", totali.tgen);
        tf.ReplaceDouble("T_IVA", totali.tiva);
        // All six groups are written, used or not, so a change that drops a VAT code also clears
        // its old slot. The field names are the prefix plus 1 to 6.
        for (int k = 0; k < 6; ++k) {
            const QByteArray n = QByteArray::number(k + 1);
            tf.ReplaceString(("C_IVA" + n).constData(), totali.iva[k]);
            tf.ReplaceDouble(("T_IMP" + n).constData(), totali.imponibile[k]);
            tf.ReplaceDouble(("T_IVA" + n).constData(), totali.imposta[k]);
        }
        for (int k = 0; k < 12; ++k) {
            const QByteArray n = QByteArray::number(k + 1);
            // Slots beyond the accounts in use are set to zero, which clears leftovers of an
            // earlier save.
            const bool c = k < totali.conti.size();
            // Takes the key from Calcola_totali apart: "  12  45" gives 12 from the first four
            // characters and 45 from the next four.
            tf.ReplaceDouble(("MMCC" + n).constData(), c ? Stringa_in_intero(totali.conti[k].left(4)) : 0);
            tf.ReplaceDouble(("SSSS" + n).constData(), c ? Stringa_in_intero(totali.conti[k].mid(4, 4)) : 0);
            tf.ReplaceDouble(("I_IMP" + n).constData(), c ? totali.ricavi[size_t(k)] : 0.0);
        }
        tf.ReplaceLong("COMMESSA", testata.commessa);
        tf.ReplaceString("TIPOPAGCAS", vendita ? testata.tipopagcas.left(2) : QString());
        tf.Commit();
        dopoCommit(tf);
    } else if (x.record_totfat) {
        // The changed movement no longer qualifies for accounting, for example because its
        // document number was removed, so its earlier record is deleted.
        tf.Go(x.record_totfat);
        reg.Prima_di_modificare(tf);
        tf.Delete();
        tf.Commit();
        dopoCommit(tf);
    }

    // Job sheet unloaded by a new movement.
    if (scheda) {
        Tabella &o = x.officina;
        o.Go(testata.record_scheda);
        reg.Prima_di_modificare(o);
        // State F is the one tested under the lock above, so a second movement cannot unload the
        // same sheet. Number and date let Carica_record find it again.
        o.ReplaceString("STATO", QStringLiteral("F"));
        o.ReplaceLong("NUMDOC", numero);
        o.ReplaceDate("DATADOC", testata.data);
        o.Commit();
        dopoCommit(o);
    }

    // Fidelity card: the stored amount off the stored card, the new one on.
    if (modifica && x.carta_salvata > 0 &&
        !Aggiorna_utilizzo_carta(x.carta_salvata, x.clicard, -Arrotonda(2, x.imponibile_salvato))) {
        reg.Annulla();
        return false;
    }
    // Runs after the old amount has come off. On the same card a change from 80.00 to 100.00 is
    // minus 80.00, then plus 100.00.
    if (causale.card && testata.record_carta > 0 &&
        !Aggiorna_utilizzo_carta(testata.record_carta, x.clicard, totali.timp)) {
        reg.Annulla();
        return false;
    }
    if (!reg.Termina()) {
        reg.Annulla();
        return false;
    }
    // Held until the Registrazione is closed, so that others cannot lock these records in the
    // middle of the posting.
    blocchi.Rilascia();
    // The values set aside at loading are not renewed here, so load the movement again before
    // saving or deleting it once more.
    m_record_testata = record_testata;
    return true;
}

// Deletes the loaded movement and takes back what it posted to stock, accounting, job sheet and
// card. It works from the stored values, so unsaved edits in the buffer do not change what is
// reversed.
bool Movimento_magazzino::Elimina()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato())
        return false;
    if (m_contabilizzato) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(Testo_contabilizzato);
        return false;
    }
    if (causale.tipo.size() != 1 || !QStringLiteral("MCSVJ").contains(causale.tipo)) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Movimento non modificabile"));
        return false;
    }
    Tabella &b = x.buffer;
    Blocchi_documento blocchi;
    blocchi.Record(x.movmag, m_record_testata);
    blocchi.Tabella_intera(x.movdet);
    blocchi.Record(x.totfat, x.record_totfat);
    if (causale.officina == u"S")
        blocchi.Record(x.officina, testata.record_scheda);
    if (causale.cli_for == u"C")
        blocchi.Tabella_intera(x.clidepar);
    blocchi.Record(x.clicard, x.carta_salvata);
    const bool lotti = x.lotti();
    if (lotti)
        blocchi.Tabella_intera(x.artlot);
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        // A row without a stored line was never posted, so its article needs no lock.
        if (b.Eof() || b.GetInteger("PUNTA") < 1)
            continue;
        const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
        if (tipopre == u"A" || tipopre == u"M")
            blocchi.Record(tipopre == u"A" ? x.articoli : x.mezzi, uint32_t(b.GetInteger("RECARTPRE")));
    }
    if (!blocchi.Prendi()) {
        campo_errore = QStringLiteral("ME_DATA_REG");
        return false;
    }
    // Accounting may have taken the document after it was loaded, so the status is asked again now
    // that the record is locked.
    if (x.contabilizzato()) {
        m_contabilizzato = true;
        campo_errore = QStringLiteral("ME_DATA_REG");
        Mostra_messaggio(Testo_contabilizzato);
        return false;
    }
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Eliminazione Movimento n° ") + QString::number(testata.numero) +
                    QStringLiteral(" del ") + testoData(testata.data)))
        return false;
    Posta p{x, *this, reg, x.depositi_attivi(), lotti};
    // Rows marked deleted in the buffer are processed as well, because their stored lines still
    // exist until this point.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        const int punta = b.GetInteger("PUNTA");
        if (punta < 1)
            continue;
        // The final true makes storna also recalculate the last cost without the line and then
        // delete it.
        if (!p.storna(uint32_t(punta), b.GetTrimString("TIPOPRE").toUpper(),
                      uint32_t(std::max(0, b.GetInteger("RECARTPRE"))),
                      uint32_t(std::max(0, b.GetInteger("RECTELPRE"))), true)) {
            reg.Annulla();
            return false;
        }
    }
    if (x.record_totfat) {
        x.totfat.Go(x.record_totfat);
        reg.Prima_di_modificare(x.totfat);
        x.totfat.Delete();
        x.totfat.Commit();
        dopoCommit(x.totfat);
    }
    if (causale.officina == u"S" && testata.record_scheda > 0) {
        Tabella &o = x.officina;
        o.Go(testata.record_scheda);
        reg.Prima_di_modificare(o);
        // Back to a state other than F and without a movement, so that a new one can unload the
        // sheet.
        o.ReplaceString("STATO", QStringLiteral("A"));
        o.ReplaceLong("NUMDOC", 0);
        o.ReplaceDate("DATADOC", QDate());
        o.Commit();
        dopoCommit(o);
    }
    // Takes off the amount stored at loading, rounded as in Salva, from the card that was charged
    // then.
    if (x.carta_salvata > 0 &&
        !Aggiorna_utilizzo_carta(x.carta_salvata, x.clicard, -Arrotonda(2, x.imponibile_salvato))) {
        reg.Annulla();
        return false;
    }
    // The header goes last, after its lines and linked records.
    x.movmag.Go(m_record_testata);
    reg.Prima_di_modificare(x.movmag);
    x.movmag.Delete();
    x.movmag.Commit();
    dopoCommit(x.movmag);
    if (!reg.Termina()) {
        reg.Annulla();
        return false;
    }
    blocchi.Rilascia();
    // The form clears the buffer (Nuovo): nothing is written after the bracket.
    m_record_testata = 0;
    return true;
}

} // namespace vorn
