/*
 * Supplies the steps for entering and saving the rows of a document. Rows are typed into a work
 * buffer created and opened here, checked and filled there, then written to the stored rows
 * through a Registrazione, which is told of each change before it is made. PUNTA ties a buffer row
 * to its stored record, so that a later save can rewrite it. Stock follows from Movimento_riga
 * values, which Magazzino_documento passes on to the progressive totals, customer stock and lots.
 * Running totals move by contributions computed from one row and then added or taken away. Many
 * helpers leave the table on the record they reached, and several field writers leave the Commit
 * to their caller.
 */
#include "lib/documenti/righe_documento.h"

#include "lib/anagrafiche/commenti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_digitate.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace vorn {

// Fills exactly eight characters with no terminator, so the caller must pass the length along. On
// false, for an invalid date or one with day number 0, cifre is left untouched and must not be
// read.
bool Cifre_data(const QDate &d, char cifre[8])
{
    const int32_t giorno = d.isValid() ? julianFromYmd(d.year(), d.month(), d.day()) : 0;
    if (giorno == 0)
        return false;
    std::memcpy(cifre, dtos(giorno).data(), 8); // the engine's own DTOS
    return true;
}

// Appends to out and never clears it. For 12.5, k = 0 gives 13, which is not 12.5; k = 1 gives
// 125, and 125 / 10 matches, so "12.5" is written without calling to_chars.
void Aggiungi_numero_breve(std::string &out, double x)
{
    static constexpr double kPow10[] = {1, 10, 100, 1000, 10000};
    // A value of up to four decimals and fifteen digits is the integer m
    // over 10^k exactly for the least such k: its digits are the shortest
    // text. A whole number with four trailing zeros or more is written by
    // to_chars with an exponent, and smaller values than 0.001 too.
    if (x == 0) {
        out += std::signbit(x) ? "-0" : "0";
        return;
    }
    const double a = std::fabs(x);
    if (a >= 0.001 && a < 1e14) {
        for (int k = 0; k <= 4; ++k) {
            const double scala = a * kPow10[k];
            // Past fifteen digits the scaled product can no longer be relied on as an exact
            // integer, so the value is left to to_chars below.
            if (scala >= 1e15)
                break;
            // Adding 0.5 before truncating absorbs the error of the product: 0.29 * 100 comes out
            // just under 29 and still gives 29. The division on the next line then proves that
            // these digits give back the same double, so a wrong guess only moves on to the next
            // k.
            uint64_t v = static_cast<uint64_t>(scala + 0.5);
            if (static_cast<double>(v) / kPow10[k] != a)
                continue;
            // Multiples of 10000 go to to_chars, which takes the shorter of the plain and exponent
            // forms: 100000 becomes 1e+05.
            if (k == 0 && v % 10000 == 0)
                break;
            char testo[24];
            int t = sizeof testo;
            for (int i = 0; i < k; ++i, v /= 10)
                testo[--t] = char('0' + v % 10);
            if (k > 0)
                testo[--t] = '.';
            // The loop runs at least once so that a value below one gets its leading zero: 0.05
            // has v = 5 and k = 2, the decimals use up "05", and this step writes the 0 before the
            // point.
            do {
                testo[--t] = char('0' + v % 10);
                v /= 10;
            } while (v != 0);
            if (x < 0)
                testo[--t] = '-';
            out.append(testo + t, size_t(int(sizeof testo) - t));
            return;
        }
    }
    char testo[40];
    const auto r = std::to_chars(testo, testo + sizeof testo, x);
    out.append(testo, size_t(r.ptr - testo));
}

// A missing date becomes blanks of the same width, so that keys built from it keep their length. A
// valid date that Cifre_data refuses is still formatted, by Qt.
QString Data_chiave(const QDate &d)
{
    char cifre[8];
    if (Cifre_data(d, cifre))
        return QString::fromLatin1(cifre, 8);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        ");
}

QString Chiave_numero_data(int numero, const QDate &data)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data);
}

QString Data_testo(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// Writes the typed values as they are, without recomputing IMPORTO, touching the quantity or
// committing. The caller sets the quantity field, whose name varies, and commits.
void Scrivi_riga_digitata(Tabella &b, const Campi_riga_digitata &c)
{
    b.ReplaceString("TIPO", c.tipo);
    b.ReplaceString("ARTICOLO", c.codice);
    b.ReplaceString("DESC", c.desc);
    b.ReplaceString("UM", c.um);
    b.ReplaceString("IVA", c.iva);
    b.ReplaceDouble("PREZZO", c.prezzo);
    b.ReplaceDouble("SCONTO1", c.sconto1);
    b.ReplaceDouble("SCONTO2", c.sconto2);
    b.ReplaceDouble("SCONTOLIST", c.scontolist);
    b.ReplaceDouble("IMPORTO", c.importo);
}

// In write mode 1 the table is positioned again on its own record after a commit. The record
// number does not change, so callers can read RecNo afterwards.
void Rileggi_dopo_commit(Tabella &t)
{
    if (Sessione_corrente().Modo_scrittura_ditta == 1)
        t.Go(t.RecNo());
}

// Moves b to the row and leaves it there, so a caller looping over rows can read the fields
// straight away but must restore any earlier position itself. A row counts as gone either by the
// table's own deletion mark or by a non-zero ELIMINATO.
bool Riga_buffer_attiva(Tabella &b, uint32_t riga)
{
    b.Go(riga);
    return !b.Eof() && !b.IsDeleted() && b.GetInteger("ELIMINATO") == 0;
}

// An empty result means the number is accepted. Presence is tested first, so a number both stored
// and too high is reported as already present. With ultimo at 120, a free 120 passes and 121 is
// refused.
QString Errore_numero_digitato(bool presente, int numero, int ultimo, const QString &nome)
{
    if (presente)
        return QStringLiteral("ATTENZIONE ! ") + nome + QStringLiteral(" già presente in archivio");
    if (numero > ultimo)
        return QStringLiteral("ATTENZIONE ! N° ") + nome + QStringLiteral(" maggiore di quello esistente in tabella");
    return {};
}

QString Campo_maiuscolo(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo).toUpper() : QString();
}

// Commits the new row and leaves the table on it, so a caller working on another row must go back
// to it. ORDDET is written only when a value is given and the table has that column.
void Accoda_riga_descrittiva(Table &righe, const QString &testo, const QString &orddet)
{
    righe.AppendBlank();
    righe.ReplaceString("ARTICOLO", QStringLiteral(".3"));
    righe.ReplaceString("DESC", testo);
    righe.ReplaceString("TIPO", QStringLiteral("V"));
    if (!orddet.isEmpty() && righe.FieldNum("ORDDET") > 0)
        righe.ReplaceString("ORDDET", orddet);
    righe.Commit();
}

// ammessi holds the allowed modes run together in one string. A missing column, a blank field and
// a mode outside that string all give the same empty result.
QString Modo_scaduto(const Table &tab_mag, const QString &ammessi)
{
    const QString modo = Campo_maiuscolo(tab_mag, "SCADUTO");
    return !modo.isEmpty() && ammessi.contains(modo) ? modo : QString();
}

// Blank or unknown input falls back to "A". The test looks for a substring, so a run of
// neighbouring letters such as "AM" also passes and is returned whole.
QString Selezione_articoli_causale(const QString &selartico)
{
    const QString s = selartico.trimmed().toUpper();
    return s.isEmpty() || !QStringLiteral("AME").contains(s) ? QStringLiteral("A") : s;
}

// The list has 33 entries, 0 to 32, even when the table is empty or a column is missing, so an
// entry's position equals its number. Skipping unnamed ones would shift every later choice.
QStringList Voci_colori_taglie(Table &dep, const char *prefisso)
{
    QStringList voci;
    dep.Refresh();
    dep.GoTop();
    for (int n = 0; n <= 32; ++n) {
        const std::string f = prefisso + std::to_string(n);
        const QString nome = !dep.Eof() && dep.FieldNum(f) > 0 ? dep.GetTrimString(f.c_str()) : QString();
        voci << QString::number(n) + QLatin1Char(' ') + nome;
    }
    return voci;
}

// The test on FieldNum lets the same code serve tables that lack the column; a missing column
// reads like a stored 0, and the caller cannot tell the two apart.
int Campo_intero(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetInteger(campo) : 0;
}

double Campo_numero_facoltativo(const Table &t, const FieldRef &campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDouble(campo) : 0.0;
}

// Does nothing when the column is missing, and does not commit when it is there. The text and date
// overloads follow the same rule.
void Scrivi_campo_facoltativo(Table &t, const FieldRef &campo, double valore)
{
    if (t.FieldNum(campo) > 0)
        t.ReplaceDouble(campo, valore);
}

QString Campo_testo_facoltativo(const Table &t, const FieldRef &campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo) : QString();
}

void Scrivi_campo_facoltativo(Table &t, const FieldRef &campo, const QString &valore)
{
    if (t.FieldNum(campo) > 0)
        t.ReplaceString(campo, valore);
}

QDate Campo_data_facoltativo(const Table &t, const FieldRef &campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDate(campo) : QDate();
}

void Scrivi_campo_facoltativo(Table &t, const FieldRef &campo, const QDate &valore)
{
    if (t.FieldNum(campo) > 0)
        t.ReplaceDate(campo, valore);
}

// Maps anything outside 1 to 32 to 0, so callers need to test only for 0.
int Deposito_valido(int d)
{
    return d >= 1 && d <= 32 ? d : 0;
}

// The pointer returned is one of the caller's own, so it stays valid only as long as that table
// does. With two tables of the same name the first in the vector is taken.
Tabella *Tabella_per_nome(const std::vector<Tabella *> &tabelle, const QString &nome)
{
    for (Tabella *t : tabelle)
        if (t->Nome().compare(nome, Qt::CaseInsensitive) == 0)
            return t;
    return nullptr;
}

// Saves the buffer's current row and returns its record number in righe. An existing record is
// rewritten only when punta is set and riscrivi is true; otherwise a new one is appended, even for
// a row that already had a punta.
uint32_t Scrivi_riga_documento(Registrazione &reg, Tabella &righe, Tabella &buffer, uint32_t punta, bool riscrivi,
                               const Copia_riga_documento *piano)
{
    if (punta > 0 && riscrivi) {
        righe.Go(punta);
        // Must come after the Go and before the copy: the registration has to meet the right
        // record while it still holds its old contents.
        reg.Prima_di_modificare(righe);
        Copia_record(righe, buffer);
    } else {
        reg.Accoda(righe);
        // A caller saving many rows can prepare the copy plan once and pass it in; without one, a
        // plan is built for this row alone.
        if (piano) {
            piano->Copia(righe, buffer);
        } else {
            const Copia_riga_documento proprio(righe, buffer);
            proprio.Copia(righe, buffer);
        }
    }
    righe.Commit();
    Rileggi_dopo_commit(righe);
    const uint32_t scritta = righe.RecNo();
    // PUNTA takes the record just written, so the next save of this buffer row can rewrite it
    // instead of appending a duplicate.
    buffer.ReplaceDouble("PUNTA", scritta);
    buffer.Commit();
    return scritta;
}

// The four lists run in parallel: entry i of each describes the same column, so they must grow
// together. New columns go after those already in n.
void Aggiungi_campi_lavoro(Nuova_tabella_lavoro &n, std::initializer_list<Campo_lavoro> campi)
{
    for (const Campo_lavoro &c : campi) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
}

// The folder set here is the one apriLavoro opens from; changing only one of the two would leave
// the new table where it is not looked for.
Nuova_tabella_lavoro Tabella_lavoro_campi(const QString &file, std::initializer_list<Campo_lavoro> campi)
{
    Nuova_tabella_lavoro n{.cartella = Sessione_corrente().Area_comune_2, .file = file};
    Aggiungi_campi_lavoro(n, campi);
    return n;
}

// The record is committed with only its number and date filled in. The table stays on it, so the
// caller can go on with the other fields.
uint32_t Accoda_testata_documento(Registrazione &reg, Tabella &t, int numero, const QDate &data)
{
    reg.Accoda(t);
    t.ReplaceLong("NUMERO", numero);
    t.ReplaceDate("DATA", data);
    t.Commit();
    Rileggi_dopo_commit(t);
    return t.RecNo();
}

// The registration is told of the record before the deletion mark is set, in the same order as for
// a rewrite.
void Elimina_record_documento(Registrazione &reg, Tabella &tabella, uint32_t record)
{
    tabella.Go(record);
    reg.Prima_di_modificare(tabella);
    tabella.Delete();
    tabella.Commit();
    Rileggi_dopo_commit(tabella);
}

namespace {

// A work table named without extension is the DBF file of that name.
QString fileLavoro(const QString &file)
{
    return QFileInfo(file).suffix().isEmpty() ? file + QStringLiteral(".DBF") : file;
}

// A table error is shown to the user here and turned into false, so callers need not catch it or
// report it again.
bool apriLavoro(Tabella &tabella, const QString &file)
{
    try {
        tabella.Apri_in(Sessione_corrente().Area_comune_2, file, {}, true, false);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

} // namespace

bool Apri_buffer_righe(const Table &righe, Tabella &buffer, const QString &file,
                       std::initializer_list<Campo_lavoro> campi)
{
    return Apri_buffer_righe(righe, buffer, file, campi, {});
}

// The work columns follow the order comuni, then propri. The opening is tried only if the creation
// succeeded, and both use the name already completed with its extension.
bool Apri_buffer_righe(const Table &righe, Tabella &buffer, const QString &file,
                       std::initializer_list<Campo_lavoro> comuni, std::initializer_list<Campo_lavoro> propri)
{
    const QString f = fileLavoro(file);
    Nuova_tabella_lavoro n = Tabella_lavoro_campi(f, comuni);
    Aggiungi_campi_lavoro(n, propri);
    return Crea_tabella_lavoro_punta(righe, buffer, n) && apriLavoro(buffer, f);
}

bool Apri_buffer_righe_coda(const Table &righe, Tabella &buffer, const QString &file,
                            std::initializer_list<Campo_lavoro> campi, std::initializer_list<Campo_lavoro> coda)
{
    const QString f = fileLavoro(file);
    Nuova_tabella_lavoro n = Tabella_lavoro_campi(f, campi);
    // The automatic pointer columns are switched off so that PUNTA and ELIMINATO can be added by
    // hand between campi and coda. Left on, they could not be placed before the coda columns by
    // this code.
    n.con_puntatori = false;
    Aggiungi_campi_lavoro(n, {{"PUNTA", 'N', 6, 0}, {"ELIMINATO", 'N', 1, 0}});
    Aggiungi_campi_lavoro(n, coda);
    return Crea_tabella_lavoro_punta(righe, buffer, n) && apriLavoro(buffer, f);
}

bool Apri_tabella_lavoro(Tabella &tabella, const QString &file, std::initializer_list<Campo_lavoro> campi)
{
    const QString f = fileLavoro(file);
    return Crea_tabella_lavoro(tabella, Tabella_lavoro_campi(f, campi)) && apriLavoro(tabella, f);
}

bool Apri_tabella_lavoro(Tabella &tabella, const QString &file, std::initializer_list<Campo_lavoro> campi,
                         std::initializer_list<Campo_lavoro> coda)
{
    const QString f = fileLavoro(file);
    Nuova_tabella_lavoro n = Tabella_lavoro_campi(f, campi);
    Aggiungi_campi_lavoro(n, coda);
    return Crea_tabella_lavoro(tabella, n) && apriLavoro(tabella, f);
}

// Translates a row's movement into the form Aggiorna_progressivi takes. Type "M" works on mezzi
// and carries the frame data; other types work on articoli with the frame fields at zero or null.
// Size is passed only for type "A", while colour is passed for every type.
bool Magazzino_documento::Progressivi(const Movimento_riga &m, std::function<void(Riga_progressivi &)> con_la_riga)
{
    const QString &tipo = m.tipo;
    Riga_magazzino r;
    r.quantita = m.quantita;
    r.valore = m.valore;
    r.record_articolo = m.record_articolo;
    r.record_telaio = tipo == u"M" ? m.record_telaio : 0;
    // The date is handed over only when the movement is applied; when it is reversed, r.data keeps
    // its default.
    if (m.applica)
        r.data = m.data;
    r.depositi = depositi_attivi;
    r.deposito_entrata = m.deposito_entrata;
    r.deposito_uscita = m.deposito_uscita;
    r.colore_attivo = m.colore > 0;
    r.colore = m.colore;
    r.taglia_attiva = tipo == u"A" && m.taglia > 0;
    r.taglia = tipo == u"A" ? m.taglia : 0;
    r.impegni = m.da_ordine;
    r.marca_contratto = tipo == u"M" && m.contratto;
    r.costo_riga = m.netto_unitario;
    r.impegno_telaio = tipo == u"M" ? m.dettanew : 0;
    r.tabella_depositi = &depositi;
    r.tabella_telai = tipo == u"M" ? &mezzitel : nullptr;
    r.con_la_riga = std::move(con_la_riga);
    // The causal was read when this posting began (see the documents'
    // magazzino()): read again only when something moved the table.
    if (causali.RecNo() != uint32_t(causale))
        causali.Go(uint32_t(causale));
    return Aggiorna_progressivi(m.applica, causali, tipo == u"M" ? mezzi : articoli, r);
}

// Customer stock comes first, then the lot. A failure in the first returns at once, so the lot is
// not touched, and what was already updated is not undone here. A blank lot or a switched-off
// feature counts as success.
bool Magazzino_documento::Accessori(const Movimento_riga &r)
{
    if (causali.RecNo() != uint32_t(causale))
        causali.Go(uint32_t(causale));
    if (cliente && !Aggiorna_giacenza_presso_cliente(causali, clidepar, articoli, false, r))
        return false;
    if (lotti && !r.lotto.trimmed().isEmpty() && !Aggiorna_giacenza_lotto(causali, artlot, depositi_attivi, r))
        return false;
    return true;
}

namespace {

// Fields read line after line, found once per open.
struct Campi_riga_documento_buffer
{
    FieldRef recart{"RECART"};
    FieldRef articolo{"ARTICOLO"};
    FieldRef desc{"DESC"};
    FieldRef um{"UM"};
    FieldRef iva{"IVA"};
    FieldRef tipocodice{"TIPOCODICE"};
    FieldRef tipoinp{"TIPOINP"};
    FieldRef prezzo{"PREZZO"};
};
const Campi_riga_documento_buffer campi_riga_documento_buffer;

// Fields read line after line, found once per open.
struct Campi_riga_documento_articolo
{
    FieldRef codice{"CODICE"};
    FieldRef desc{"DESC"};
    FieldRef unita_misu{"UNITA_MISU"};
    FieldRef aliquota{"ALIQUOTA"};
    FieldRef tipocodice{"TIPOCODICE"};
    FieldRef tipoinp{"TIPOINP"};
    FieldRef prezzo{"PREZZO"};
};
// Kept apart from the buffer's set although many names coincide, because these columns belong to
// another table and are looked up there.
const Campi_riga_documento_articolo campi_riga_documento_articolo;

} // namespace

// Gives the account pair for a special row: ".1" and ".5" read it from tab_agg, ".2" from tab_mag.
// Other codes, an empty table or missing columns give zeros. The table read is refreshed and left
// on its first record, so any position the caller had in it is lost.
std::pair<int, int> Conto_riga_speciale(Tabella &tab_agg, Tabella &tab_mag, const QString &speciale)
{
    const bool agg = speciale == u".1" || speciale == u".5";
    if (!agg && speciale != u".2")
        return {0, 0};
    Tabella &t = agg ? tab_agg : tab_mag;
    t.Refresh();
    t.GoTop();
    if (t.Eof())
        return {0, 0};
    if (speciale == u".1")
        return {Campo_intero(t, "TA_MCSPEVA"), Campo_intero(t, "TA_SSSPEVA")};
    if (speciale == u".5")
        return {Campo_intero(t, "TA_MCSPALT"), Campo_intero(t, "TA_SSSPALT")};
    return {Campo_intero(t, "MMCC_VEN2"), Campo_intero(t, "SSSS_VEN2")};
}

// Clears the current row but spares its twelve trailing columns: with 60 fields the bounds passed
// are 0 and 48. A column added at the end of a buffer therefore changes which ones survive. There
// is no Commit here.
void Azzera_riga_buffer(Tabella &b)
{
    if (b.Eof() || b.FieldCount() <= 12)
        return;
    Azzera_record(b, b.RecNo(), 0, int(b.FieldCount()) - 12);
}

bool Controlla_unita_omaggio(Tabella &b, Tabella &tab_mag, const std::function<bool()> &conto_omaggio, QString &testo)
{
    // Brings the text to exactly two characters, cutting as well as padding: "sm" becomes "SM",
    // "PEZZI" becomes "PE", and "K" gets a blank that is trimmed again before it is returned.
    const QString um = testo.trimmed().toUpper().leftJustified(2, u' ', true);
    const auto rifiuta = [](const QString &messaggio) {
        Mostra_messaggio(messaggio);
        return false;
    };
    if ((um == u"SM" || um == u"OM" || um == u"IM") && b.GetTrimString("TIPO").toUpper() != u"A")
        return rifiuta(QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"));
    tab_mag.Refresh();
    tab_mag.GoTop();
    const QString sco_merce = tab_mag.Eof() ? QString() : Campo_maiuscolo(tab_mag, "SCO_MERCE");
    if (um == u"SM" && sco_merce.isEmpty())
        return rifiuta(
            QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino."));
    // The account check is called only for "IM", so its cost or side effects do not touch other
    // units.
    if (um == u"IM" && !conto_omaggio())
        return rifiuta(QStringLiteral("ATTENZIONE !\n\nCodice Contabile per il giroconto del Costo Iva "
                                      "Omaggio\nnon specificato in Tabella di Aggancio"));
    // Only the VAT code is stored here, after every refusal has been ruled out. The unit itself
    // goes back through testo and the caller writes it to the row.
    if (um == u"SM") {
        b.ReplaceString("IVA", sco_merce);
        b.Commit();
    }
    testo = um.trimmed();
    return true;
}

bool Commento_riga_speciale(Tabella &b, const std::function<void(QString &iva)> &iva,
                            const std::function<void(const QString &testo)> &nota, QString &desc, const char *campo_qta)
{
    // The row number is kept because the list and the callbacks may move the buffer; the function
    // returns to it before writing and again at the end.
    const uint32_t riga = b.RecNo();
    const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
    Parametri_lista_commenti c{.codice = speciale};
    if (!Apri_lista_commenti(c))
        return false;
    const bool spesa = speciale == u".1" || speciale == u".5", libera = speciale == u".2";
    QString aliquota;
    if (spesa || libera) {
        aliquota = c.aliquota;
        // The callback may change the code, and what it leaves is what gets stored. For a ".3" row
        // it is not called and IVA is written empty.
        iva(aliquota);
    }
    b.Go(riga);
    desc = c.desc;
    b.ReplaceString("DESC", c.desc);
    b.ReplaceString("IVA", aliquota);
    // Fields that do not suit the code are zeroed, so nothing remains from an earlier comment. A
    // ".2" with quantity 3 and price 10 stores 3, 10 and IMPORTO 0; a ".1" with amount 15 stores
    // 0, 0 and 15.
    b.ReplaceDouble(campo_qta, libera && c.qta > 0 ? c.qta : 0);
    b.ReplaceDouble("PREZZO", libera && c.prezzo != 0 ? c.prezzo : 0);
    b.ReplaceDouble("IMPORTO", spesa && c.importo != 0 ? c.importo : 0);
    // A comment without an account leaves the line's own (its code's).
    if ((spesa || libera) && c.mmcc_merci >= 1 && c.ssss_merci >= 1 && b.FieldNum("MMCC_MERCI") > 0) {
        b.ReplaceDouble("MMCC_MERCI", c.mmcc_merci);
        b.ReplaceDouble("SSSS_MERCI", c.ssss_merci);
    }
    b.Commit();
    // The extra texts are offered only on the last row, where rows appended after it follow it
    // directly; after an inner row they would end up away from their comment.
    if (riga == b.RecCount())
        for (const QString &testo : {c.desc1, c.desc2})
            if (!testo.trimmed().isEmpty())
                nota(testo.trimmed());
    b.Go(riga);
    return true;
}

bool Descrizioni_aggiuntive_riga(Tabella &b, Tabella &artvar, const std::function<void(const QString &testo)> &nota)
{
    // Applies only to the last row, and only to a type "V" row with an ordinary code. The Eof test
    // comes first so that no field is read without a current record.
    if (b.Eof() || b.RecNo() != b.RecCount() || b.GetTrimString("TIPO").toUpper() != u"V" ||
        !Codice_riga_speciale(b.GetTrimString("ARTICOLO")).isEmpty())
        return false;
    const uint32_t riga = b.RecNo();
    const int recart = b.GetInteger("RECART");
    QStringList testi;
    // RECART is checked against the table's size before the Go, so a zero or outdated pointer just
    // gives no texts and the question is not asked.
    if (recart > 0 && uint32_t(recart) <= artvar.RecCount()) {
        artvar.Go(uint32_t(recart));
        for (const char *c : {"DESC1", "DESC2", "DESC3", "DESC4", "DESC5"})
            if (artvar.FieldNum(c) > 0 && !artvar.GetTrimString(c).isEmpty())
                testi << artvar.GetTrimString(c);
    }
    if (testi.isEmpty() ||
        Chiedi_conferma(QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?"),
                        QStringLiteral(" Codici Vari "), 292) != Si)
        return false;
    for (const QString &testo : testi) {
        // Lets the window repaint between rows while keystrokes and clicks stay queued, so the
        // user cannot act on the buffer halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        nota(testo);
    }
    b.Go(riga);
    return true;
}

// The row is cleared only when its code changes; entering the same code again keeps the
// description and amounts already there. The account is rewritten in both cases, even with zeros.
void Scrivi_riga_speciale(Tabella &b, const QString &codice, std::pair<int, int> conto)
{
    if (b.GetTrimString("ARTICOLO") != codice)
        Azzera_riga_buffer(b);
    b.ReplaceString("ARTICOLO", codice);
    b.ReplaceDouble("MMCC_MERCI", conto.first);
    b.ReplaceDouble("SSSS_MERCI", conto.second);
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.Commit();
}

// For type "V" the price and the two type fields come along with the code. For other types only
// code, description, unit and VAT are copied, and the price stays as it was. The caller commits.
void Dati_codice_riga(Tabella &b, const Table &t, const QString &tipo, uint32_t record)
{
    b.ReplaceDouble(campi_riga_documento_buffer.recart, record);
    b.ReplaceString(campi_riga_documento_buffer.articolo, t.GetTrimString(campi_riga_documento_articolo.codice));
    b.ReplaceString(campi_riga_documento_buffer.desc, t.GetTrimString(campi_riga_documento_articolo.desc));
    if (tipo == u"V") {
        b.ReplaceString(campi_riga_documento_buffer.um, t.GetTrimString(campi_riga_documento_articolo.unita_misu));
        b.ReplaceString(campi_riga_documento_buffer.iva, t.GetTrimString(campi_riga_documento_articolo.aliquota));
        b.ReplaceDouble(campi_riga_documento_buffer.tipocodice, t.GetInteger(campi_riga_documento_articolo.tipocodice));
        b.ReplaceDouble(campi_riga_documento_buffer.tipoinp, t.GetInteger(campi_riga_documento_articolo.tipoinp));
        b.ReplaceDouble(campi_riga_documento_buffer.prezzo, t.GetDouble(campi_riga_documento_articolo.prezzo));
        return;
    }
    // The column may have either name depending on the table. The first one that exists is used,
    // even if it is empty; the same goes for the VAT code below.
    for (const char *um : {"UNITA_MISU", "UM"})
        if (t.FieldNum(um) > 0) {
            b.ReplaceString(campi_riga_documento_buffer.um, t.GetTrimString(um));
            break;
        }
    for (const char *iva : {"ALIQUOTA", "IVA"})
        if (t.FieldNum(iva) > 0) {
            b.ReplaceString(campi_riga_documento_buffer.iva, t.GetTrimString(iva));
            break;
        }
}

// Customer stock and lots concern type "A" only, and are reached only once the progressive totals
// have been updated.
bool Magazzino_documento::Riga(const Movimento_riga &r)
{
    return Progressivi(r) && (r.tipo != u"A" || Accessori(r));
}

namespace {

// Fields read line after line, found once per open.
struct Campi_riga_record
{
    FieldRef articolo{"ARTICOLO"};
    FieldRef qta{"QTA"};
    FieldRef colore{"COLORE"};
    FieldRef taglia{"TAGLIA"};
    FieldRef ordine{"ORDINE"};
    FieldRef nlotto{"NLOTTO"};
};
const Campi_riga_record campi_riga_record;

// Fields read line after line, found once per open.
struct Campi_riga_record_buffer
{
    FieldRef punta{"PUNTA"};
    FieldRef tipopre{"TIPOPRE"};
    FieldRef recartpre{"RECARTPRE"};
    FieldRef rectelpre{"RECTELPRE"};
    FieldRef recocfpre{"RECOCFPRE"};
    FieldRef eliminato{"ELIMINATO"};
};
const Campi_riga_record_buffer campi_riga_record_buffer;

} // namespace

// The quantity is taken as stored; whether the movement is applied or reversed is carried by
// applica alone. contratto, dettanew and netto_unitario, which Progressivi also reads, are not set
// here, so a caller that needs them must fill them in afterwards.
Movimento_riga Movimento_riga_record(const Table &riga, const Magazzino_testata &testata, const QString &tipo,
                                     uint32_t record_articolo, uint32_t record_telaio, double valore)
{
    return {.applica = testata.applica,
            .tipo = tipo,
            .record_articolo = record_articolo,
            .record_telaio = record_telaio,
            .articolo = riga.GetTrimString(campi_riga_record.articolo),
            .quantita = riga.GetDouble(campi_riga_record.qta),
            .valore = valore,
            .deposito_entrata = testata.deposito_entrata,
            .deposito_uscita = testata.deposito_uscita,
            .colore = riga.GetInteger(campi_riga_record.colore),
            .taglia = riga.GetInteger(campi_riga_record.taglia),
            .da_ordine = riga.GetInteger(campi_riga_record.ordine) > 0,
            .data = testata.data,
            .mmcc = testata.mmcc,
            .ssss = testata.ssss,
            .lotto = riga.GetTrimString(campi_riga_record.nlotto)};
}

Riga_precedente Riga_precedente_buffer(const Table &b)
{
    // Negative values are clamped to 0 before the conversion; a -1 would otherwise turn into
    // record 4294967295.
    const auto record = [&b](const FieldRef &campo) { return uint32_t(std::max(0, b.GetInteger(campo))); };
    const Campi_riga_record_buffer &c = campi_riga_record_buffer;
    return {.punta = record(c.punta),
            .tipo = b.GetTrimString(c.tipopre).toUpper(),
            .record_articolo = record(c.recartpre),
            .record_telaio = record(c.rectelpre),
            .riga_ordine = record(c.recocfpre),
            .cancellata = b.IsDeleted() || b.GetInteger(c.eliminato) == 1};
}

// True means a new record was appended, false that an existing one is ready to be changed. In both
// cases the table is on the header, and the caller fills and commits it.
bool Testata_da_scrivere(Registrazione &reg, Tabella &testate, uint32_t record)
{
    if (record > 0) {
        testate.Go(record);
        reg.Prima_di_modificare(testate);
        return false;
    }
    reg.Accoda(testate);
    return true;
}

void Scrivi_totali_testata(Tabella &testata, const Totali_testata &t)
{
    for (const auto &[campo, valore] :
         {std::pair{"TMER", t.tmer}, std::pair{"TSCO", t.tsco}, std::pair{"TSPE", t.tspe}, std::pair{"TNET", t.tnet},
          std::pair{"TIMP", t.timp}, std::pair{"TIVA", t.tiva}, std::pair{"TGEN", t.tgen}})
        testata.ReplaceDouble(campo, valore);
}

// Works out what one row adds to the totals without changing anything. The cases are tried in
// order: free or guaranteed goods, then amount-only rows, then priced rows.
Contributo_riga Contributo_riga_documento(const Table &r, bool accompagnatoria)
{
    Contributo_riga k;
    const QString articolo = r.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(articolo);
    const QString tipo = r.GetTrimString("TIPO").toUpper();
    const QString um = r.GetTrimString("UM").toUpper();
    const auto numero = [&r](const char *campo) { return r.FieldNum(campo) > 0 ? r.GetDouble(campo) : 0.0; };
    const double qta = numero("QTA");
    auto importo = [&](const char *p, const char *s1, const char *s2, const char *sl) {
        return Importo_riga({.articolo = articolo,
                             .quantita = qta,
                             .prezzo = numero(p),
                             .sconto1 = numero(s1),
                             .sconto2 = numero(s2),
                             .sconto3 = numero(sl)});
    };
    auto listino = [&] { return importo("LP_PREZZO", "LP_SCONTO1", "LP_SCONTO2", "LP_SCONTOL"); };
    if (um == u"SM" || um == u"OM" || um == u"IM" || Campo_maiuscolo(r, "GARANZIA") == u"S") {
        // k.n and k.t stay 0 here, so Applica_contributo moves the quantity but neither goods nor
        // expenses; the value remains available in k.a.
        k.q = qta;
        k.a = importo("PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST");
        if (tipo == u"A")
            k.l = listino();
    } else if (speciale == u".1" || speciale == u".3" || speciale == u".5" ||
               (Campo_intero(r, "TIPOCODICE") == 1 && Campo_intero(r, "TIPOINP") == 1)) {
        k.a = k.t = numero("IMPORTO");
    } else {
        k.n = k.a = importo("PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST");
        // A coded "V" row of TIPOCODICE 1 that is priced by quantity also sets k.t, which sends
        // its amount to expenses instead of goods.
        if (tipo == u"V" && numero("RECART") > 0 && Campo_intero(r, "TIPOCODICE") == 1)
            k.t = k.n;
        if (tipo == u"A" || speciale == u".2")
            k.q = qta;
        if (tipo == u"A") {
            k.l = listino();
            const double punto = numero("IMPPUNTO");
            // The test on punto prevents a division by zero. With k.n at 50 and IMPPUNTO at 4, k.p
            // is 12.5.
            if (punto > 0 && k.n != 0)
                k.p = Arrotonda(4, k.n / punto);
            k.b = k.n;
            if (numero("PROVV") > 0)
                k.c = Arrotonda(2, Calcola_percentuale(2, k.n, numero("PROVV")));
        }
    }
    // Stands outside the cases above, so free and guaranteed articles also count towards volume
    // and weight.
    if (tipo == u"A" && accompagnatoria) {
        k.mc = numero("COLLI") * numero("MCCOLLO");
        k.pc = numero("COLLI") * numero("PESOCOLLO");
    }
    return k;
}

// To change a row, apply its old contribution with '-' and then the new one with '+'. The old one
// must be computed before the row is edited, or the totals drift. Any sign other than '-' adds.
void Applica_contributo(Progressivi_righe &p, char segno, const Contributo_riga &k)
{
    const double s = segno == '-' ? -1.0 : 1.0;
    // A row goes either to expenses or to goods, never to both, so one with k.t equal to k.n is
    // counted once. Rounding at each step keeps residues from building up over repeated additions
    // and removals.
    if (k.t != 0) {
        p.spese = Arrotonda(2, p.spese + s * k.t);
    } else {
        p.merce = Arrotonda(2, p.merce + s * k.n);
        p.punti = Arrotonda(4, p.punti + s * k.p);
    }
    p.quantita += s * k.q;
    p.metri_cubi += s * k.mc;
    p.peso_colli += s * k.pc;
    p.provvigionabile = Arrotonda(2, p.provvigionabile + s * k.b);
    p.provvigioni = Arrotonda(2, p.provvigioni + s * k.c);
}

// Commissions summed from the rows take precedence; the agent's own rate is used only when that
// sum is zero. The document discounts are applied first in both cases: if they bring 1000 down to
// 900, a rate of 5 gives 45. Without an agent the result is 0.
double Provvigione_progressivi(const Progressivi_righe &p, int agente, double sconto1, double sconto2,
                               double sconto_pagamento, double provvigione_agente)
{
    const auto scontato = [&](double v) {
        return Importo_riga(
            {.quantita = 1, .prezzo = v, .sconto1 = sconto1, .sconto2 = sconto2, .sconto3 = sconto_pagamento});
    };
    if (agente > 0 && p.provvigioni != 0)
        return scontato(p.provvigioni);
    if (agente > 0 && provvigione_agente > 0 && p.provvigionabile != 0)
        return Calcola_percentuale(2, scontato(p.provvigionabile), provvigione_agente);
    return 0;
}

// A special code is settled here and cerca is not called. Its record stays 0, so callers must look
// at speciale before taking a zero record as not found.
Codice_buffer Codice_riga_buffer(Tabella &b, const std::function<uint32_t(const QString &, const QString &)> &cerca,
                                 bool messaggio)
{
    Codice_buffer c{b.GetTrimString("TIPO").toUpper(), b.GetTrimString("ARTICOLO").toUpper()};
    if (!Codice_riga_speciale(c.codice).isEmpty()) {
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceDouble("RECART", 0);
        b.Commit();
        c.speciale = true;
        return c;
    }
    c.record = cerca(c.tipo, c.codice);
    if (c.record == 0 && messaggio)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + c.codice);
    return c;
}

// Without prezzo_dato a zero means not given and the row keeps its value: 0, 10, 0 on a row priced
// 12 leaves 12 and sets SCONTO1 to 10. With prezzo_dato zeros are written too, and SCONTOLIST is
// cleared so that no list discount is added to the given price.
void Scrivi_prezzo_dato(Tabella &b, double prezzo, double sconto1, double sconto2, bool prezzo_dato)
{
    if (prezzo != 0 || prezzo_dato)
        b.ReplaceDouble("PREZZO", prezzo);
    if (sconto1 != 0 || prezzo_dato)
        b.ReplaceDouble("SCONTO1", sconto1);
    if (sconto2 != 0 || prezzo_dato)
        b.ReplaceDouble("SCONTO2", sconto2);
    if (prezzo_dato)
        b.ReplaceDouble("SCONTOLIST", 0);
}

// Removes only the link to the order; quantity and price stay. With ORDINE at 0,
// Movimento_riga_record no longer marks a row holding these values as coming from an order. The
// caller commits.
void Togli_ordine_riga(Tabella &b)
{
    b.ReplaceDouble("ORDINE", 0);
    b.ReplaceDouble("DETTAGLIO", 0);
    b.ReplaceDate("DATAORD", {});
    b.ReplaceString("SIGLAORD", {});
}

} // namespace vorn
