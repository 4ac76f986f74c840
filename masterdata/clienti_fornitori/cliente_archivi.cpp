/*
 * Moves a customer's sub-tables between the stored tables and their work copies.
 * Crea_copia_cliente builds an empty copy from a fixed field list, Carica_righe_cliente fills it,
 * and Scrivi_conto_e_righe_cliente writes the chart row and then each copy back through the
 * caller's open Registrazione. PUNTA carries the stored record number through that round trip and
 * helps decide whether a row overwrites or is appended. Cards go through Scrivi_carte because they
 * need numbering and a code check across customers; the other tables share Scrivi_righe_lavoro.
 */
#include "masterdata/clienti_fornitori/cliente_archivi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/righe_lavoro.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/sottoconti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/conti.h"
#include "platform/table/table_error.h"

#include <QCoreApplication>

#include <vector>

namespace vorn {

namespace {

// Rows must stand in the order of the Sottotabella_cliente enumerators, since Sottotabella indexes
// the array with the enum value: Gruppi is 2 and so gets CONDGRU. A null third entry turns off the
// description lookup at load. The last number is the width a code is padded to for that lookup and
// equals the code field's width in Campi_copia.
constexpr Descrizione_sottotabella kSottotabelle[kSottotabelle_cliente] = {
    {"CLIDESTI", "_MCLDES", nullptr, nullptr, 0},    {"CLINOTE", "_MCLNOT", nullptr, nullptr, 0},
    {"CONDGRU", "_MCLCVG", "GRUPPO", "GRUPPI", 10},  {"CONDVEND", "_MCLCVA", "ARTICOLO", "ARTICOLI", 20},
    {"CONDCLAS", "_MCLCLA", "CLASSE", "CLASSI", 10}, {"CLICARD", "_MCLCAR", nullptr, nullptr, 0},
};

// One DBF field of a work copy. tipo is the type letter: C text, N number, D date. larghezza
// includes the decimal point and the decimals, so N 5,2 holds up to 99.99.
struct Campo_copia
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};

// The customer's code comes first and PUNTA and ELIMINATO last in every copy. The widths go with
// limits checked elsewhere: 5,2 fits the 99.99 of Sconto_valido, 15,4 the ten integer digits of
// Prezzo_valido, and the three digits of NUMERO the 999 cards per customer.
std::vector<Campo_copia> Campi_copia(Sottotabella_cliente s)
{
    std::vector<Campo_copia> c{{"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}};
    switch (s) {
    case Sottotabella_cliente::Destinazioni:
        c.insert(c.end(), {{"DESTI_CONS", 'C', 60, 0},
                           {"INDIR_CONS", 'C', 60, 0},
                           {"CAPLO_CONS", 'C', 60, 0},
                           {"PROV_AGENT", 'N', 5, 2},
                           {"REFERENTE", 'C', 50, 0},
                           {"TELEFONO", 'C', 50, 0},
                           {"EMAIL", 'C', 50, 0},
                           {"PRO_CONS", 'C', 2, 0},
                           {"CAP_CONS", 'C', 5, 0},
                           {"CODCONS", 'C', 17, 0},
                           {"QCODCONS", 'C', 3, 0},
                           {"ID_NUM", 'N', 4, 0},
                           {"PCONSEGNA", 'C', 15, 0}});
        break;
    case Sottotabella_cliente::Note:
        c.push_back({"NOTE", 'C', 60, 0});
        break;
    case Sottotabella_cliente::Gruppi:
        c.insert(c.end(), {{"GRUPPO", 'C', 10, 0},
                           {"DESC", 'C', 30, 0},
                           {"SCONTO1", 'N', 5, 2},
                           {"SCONTO2", 'N', 5, 2},
                           {"SCONTO3", 'N', 5, 2},
                           {"SCONTO4", 'N', 5, 2},
                           {"SCONTO5", 'N', 5, 2},
                           {"SCONTO6", 'N', 5, 2},
                           {"SCONTO7", 'N', 5, 2},
                           {"PREZZO", 'N', 15, 4},
                           {"PROVVI", 'N', 5, 2}});
        break;
    case Sottotabella_cliente::Articoli:
        c.insert(c.end(), {{"ARTICOLO", 'C', 20, 0},
                           {"DESC", 'C', 90, 0},
                           {"PREZZO", 'N', 15, 4},
                           {"SCONTO1", 'N', 5, 2},
                           {"SCONTO2", 'N', 5, 2},
                           {"PROVVI", 'N', 5, 2},
                           {"CLIART", 'C', 20, 0},
                           {"PREZZONEW", 'N', 15, 4},
                           {"DATAAGG", 'D', 8, 0}});
        break;
    case Sottotabella_cliente::Classi:
        c.insert(c.end(), {{"CLASSE", 'C', 10, 0},
                           {"DESC", 'C', 30, 0},
                           {"QTA", 'N', 13, 3},
                           {"INIZIO", 'D', 8, 0},
                           {"FINE", 'D', 8, 0}});
        break;
    case Sottotabella_cliente::Carte:
        c.insert(c.end(), {{"NUMERO", 'N', 3, 0},
                           {"DATAEMI", 'D', 8, 0},
                           {"DATAULT", 'D', 8, 0},
                           {"TOTCAR", 'N', 15, 2},
                           {"TOTUTI", 'N', 15, 2},
                           {"TOTRES", 'N', 15, 2},
                           {"NOTE", 'C', 60, 0},
                           {"CFIDELITY", 'C', 15, 0},
                           {"NOME", 'C', 40, 0},
                           {"EMAIL", 'C', 60, 0},
                           {"TELEFONO", 'C', 30, 0},
                           {"DOMICILIO", 'C', 100, 0}});
        break;
    }
    c.insert(c.end(), {{"PUNTA", 'N', 6, 0}, {"ELIMINATO", 'N', 1, 0}});
    return c;
}

// The stored card, other than the row's own record, that another customer
// holds under this code (0 none).
uint32_t Carta_altrui(Tabella &reale, const QString &codice, uint32_t propria, int mmcc, int ssss, int &mmcc_altro,
                      int &ssss_altro)
{
    // Cards may lack a code, so an empty one never counts as a clash.
    if (codice.isEmpty())
        return 0;
    // The walk covers the whole run of equal codes, because the first hit may be deleted, the row
    // being saved or another card of the same customer. The order is put back at the end but the
    // record pointer is not, so Scrivi_carte positions reale again before it overwrites a row.
    const int ordine = reale.IndexOrd();
    reale.SetOrder(2);
    uint32_t trovata = 0;
    reale.SetSoftSeek(true);
    reale.Seek(codice.leftJustified(20, QLatin1Char(' '), true));
    reale.SetSoftSeek(false);
    // codice must arrive in upper case: the stored text is raised before the comparison, the
    // parameter is not.
    for (; !reale.Eof() && reale.GetTrimString("CFIDELITY").toUpper() == codice; reale.Skip(1)) {
        if (reale.IsDeleted() || reale.RecNo() == propria)
            continue;
        if (reale.GetLong("MMCC") != mmcc || reale.GetLong("SSSS") != ssss) {
            trovata = reale.RecNo();
            mmcc_altro = int(reale.GetLong("MMCC"));
            ssss_altro = int(reale.GetLong("SSSS"));
            break;
        }
    }
    reale.SetOrder(ordine);
    return trovata;
}

// Cards: a new card takes the next number of the customer; a card with an
// issue date or an amount is written, a marked one deleted. The codes are
// checked again under the table's lock, held until the caller unlocks (the
// end of the save): two workstations giving one new code at the same moment
// cannot both store it.
bool Scrivi_carte(Registrazione &reg, Tabella &lavoro, Tabella &reale, int mmcc, int ssss, bool esistente,
                  QString &errore)
{
    // Deleted rows must be visible and the order physical, so that going from 1 to RecCount meets
    // each row once, including those whose stored card has to be deleted. Each return below puts
    // the former setting back.
    const bool nascosti = lavoro.DeletedHidden();
    lavoro.SetDeleted(false);
    lavoro.SetOrder(0);
    int ultimo = 0;
    bool codici = false; // a row to write has a code: the lock is needed
    const uint32_t righe = lavoro.RecCount();
    for (uint32_t n = 1; n <= righe; ++n) {
        lavoro.Go(n);
        // Deleted and marked rows count too, so their numbers are not handed out again: with
        // numbers 1, 2 (marked) and 0, ultimo is 2 and the new card becomes 3.
        ultimo = std::max(ultimo, int(lavoro.GetLong("NUMERO")));
        codici = codici || (!lavoro.IsDeleted() && lavoro.GetLong("ELIMINATO") != 1 &&
                            !lavoro.GetTrimString("CFIDELITY").isEmpty());
    }
    // The lock is taken before any card is written, so a refusal leaves them all untouched. A
    // table already locked is not locked twice, and Blocca_tabella is tried only when Flock fails.
    if (codici && !reale.FileLocked() && !reale.Flock() && !Blocca_tabella(reale)) {
        lavoro.SetDeleted(nascosti);
        errore = QStringLiteral("ATTENZIONE !\n\nTabella CLICARD non disponibile.\n\nImpossibile salvare le card.");
        return false;
    }
    for (uint32_t n = 1; n <= righe; ++n) {
        lavoro.Go(n);
        const uint32_t punta = uint32_t(std::max<int64_t>(0, lavoro.GetLong("PUNTA")));
        const bool via = lavoro.IsDeleted() || lavoro.GetLong("ELIMINATO") == 1;
        // PUNTA is followed only for a loaded customer and within the table's size. For a new
        // customer it may remain from a save that was undone, so it no longer proves which record
        // is meant. With PUNTA 12 and 10 stored records the card is treated as new.
        const bool memorizzata = punta > 0 && esistente && punta <= reale.RecCount();
        // Every new row takes a number, written or not.
        int numero = int(lavoro.GetLong("NUMERO"));
        if (numero == 0)
            numero = ++ultimo;
        if (via) {
            if (memorizzata) {
                reale.Go(punta);
                if (!reale.IsDeleted()) {
                    // The record is registered before it changes, so that the bracket can restore
                    // it; one already deleted needs nothing.
                    reg.Prima_di_modificare(reale);
                    reale.Delete();
                    reale.Commit();
                }
            }
            continue;
        }
        if (lavoro.GetDate("DATAEMI").isNull() && lavoro.GetDouble("TOTCAR") <= 0)
            continue;
        // Tested only for a card about to be written: after 999 the next new one gets 1000, which
        // the three digits of NUMERO cannot hold.
        if (numero > 999) {
            lavoro.SetDeleted(nascosti);
            errore = QStringLiteral("ATTENZIONE !\n\nCard Fidelity ") + lavoro.GetTrimString("CFIDELITY") +
                     QStringLiteral(" : superato il numero massimo di 999 card per cliente.\n\nImpossibile "
                                    "salvarla.");
            return false;
        }
        const QString codice = lavoro.GetTrimString("CFIDELITY").toUpper();
        int mmcc_altro = 0, ssss_altro = 0;
        if (Carta_altrui(reale, codice, memorizzata ? punta : 0, mmcc, ssss, mmcc_altro, ssss_altro) > 0) {
            lavoro.Go(n);
            lavoro.SetDeleted(nascosti);
            errore = QStringLiteral("ATTENZIONE !\n\nCard Fidelity ") + codice +
                     QStringLiteral(" già assegnata al Cliente\n\n") + Numero_con_zeri(mmcc_altro, 4) +
                     QStringLiteral(" / ") + Numero_con_zeri(ssss_altro, 4) +
                     QStringLiteral("\n\nImpossibile salvarla.");
            return false;
        }
        // The work row is completed and committed first, since Copia_record takes the stored
        // values from it. TOTRES is recomputed rather than trusted: TOTCAR 50.00 less TOTUTI 12.30
        // gives 37.70.
        lavoro.Go(n);
        lavoro.ReplaceLong("MMCC", mmcc);
        lavoro.ReplaceLong("SSSS", ssss);
        lavoro.ReplaceLong("NUMERO", numero);
        lavoro.ReplaceDouble("TOTRES", Arrotonda(2, lavoro.GetDouble("TOTCAR") - lavoro.GetDouble("TOTUTI")));
        lavoro.Commit();
        bool sovrascrivi = false;
        // A stored record found deleted is not revived; the card is appended as a new record
        // instead.
        if (memorizzata) {
            reale.Go(punta);
            sovrascrivi = !reale.IsDeleted();
        }
        if (sovrascrivi)
            reg.Prima_di_modificare(reale);
        else
            reg.Accoda(reale);
        Copia_record(reale, lavoro);
        reale.Commit();
        // PUNTA now names the record just written, so a later save of a loaded customer overwrites
        // it instead of adding a second one.
        lavoro.Go(n);
        lavoro.ReplaceLong("PUNTA", reale.RecNo());
        lavoro.Commit();
    }
    lavoro.SetDeleted(nascosti);
    return true;
}

} // namespace

const Descrizione_sottotabella &Sottotabella(Sottotabella_cliente s)
{
    return kSottotabelle[int(s)];
}

bool Crea_copia_cliente(const QString &cartella, Sottotabella_cliente s, Tabella &lavoro)
{
    QStringList nomi;
    std::vector<char> tipi;
    std::vector<int> larghezze, decimali;
    for (const Campo_copia &c : Campi_copia(s)) {
        nomi << QString::fromLatin1(c.nome);
        tipi.push_back(c.tipo);
        larghezze.push_back(c.larghezza);
        decimali.push_back(c.decimali);
    }
    return Crea_tabella_lavoro(lavoro, {.cartella = cartella,
                                        .file = QString::fromLatin1(Sottotabella(s).lavoro) + QStringLiteral(".DBF"),
                                        .nomi = nomi,
                                        .tipi = tipi,
                                        .larghezze = larghezze,
                                        .decimali = decimali});
}

void Carica_righe_cliente(Sottotabella_cliente s, Tabella &reale, Tabella &lavoro, Tabella *anagrafe, int mmcc,
                          int ssss)
{
    const Descrizione_sottotabella &d = Sottotabella(s);
    lavoro.Zap();
    reale.Refresh();
    reale.SetOrder(1);
    // The soft seek lands on the customer's first row, or on a later customer's when there is
    // none; the loop condition then fails at once and the copy stays empty.
    reale.SetSoftSeek(true);
    reale.Seek(Chiave_conto(mmcc, ssss));
    reale.SetSoftSeek(false);
    for (; !reale.Eof() && reale.GetLong("MMCC") == mmcc && reale.GetLong("SSSS") == ssss; reale.Skip(1)) {
        lavoro.AppendBlank();
        Copia_record(lavoro, reale);
        lavoro.ReplaceLong("PUNTA", reale.RecNo());
        // DESC is rewritten even when the lookup finds nothing, so it holds the master table's
        // present text or is blank. For the seek the code is padded to the key width, GRUPPO to 10
        // characters and ARTICOLO to 20.
        if (d.codice) {
            const QString codice = reale.GetTrimString(d.codice).toUpper();
            lavoro.ReplaceString(d.codice, codice);
            QString desc;
            if (anagrafe && !codice.isEmpty()) {
                anagrafe->Refresh();
                anagrafe->SetOrder(1);
                if (anagrafe->Seek(codice.leftJustified(d.larghezza_codice, QLatin1Char(' '))))
                    desc = anagrafe->GetTrimString("DESC");
            }
            lavoro.ReplaceString("DESC", desc);
        }
        lavoro.Commit();
        Togli_messaggio_in_coda(); // input typed meanwhile is lost
    }
}

bool Scrivi_conto_e_righe_cliente(Scrittura_cliente &s, QString &errore)
{
    Registrazione &reg = *s.reg;
    // Names the table being written, so that the catch block can tell where a TableError arose. It
    // is set before each callback, which runs inside the try as well.
    QString tabella = QStringLiteral("PIACON");
    try {
        if (s.prima_della_tabella)
            s.prima_della_tabella(tabella);
        s.riga_piacon = Scrivi_riga_piano_conti(*s.piacon, s.mmcc, s.ssss, s.nome, s.riga_piacon, &reg);
        for (int i = 0; i < kSottotabelle_cliente; ++i) {
            const auto st = Sottotabella_cliente(i);
            const Descrizione_sottotabella &d = Sottotabella(st);
            Tabella *reale = s.reali[size_t(i)];
            Tabella *lavoro = s.lavoro[size_t(i)];
            if (!reale || !lavoro)
                continue;
            tabella = QString::fromLatin1(d.reale);
            if (s.prima_della_tabella)
                s.prima_della_tabella(tabella);
            reale->Refresh();
            if (st == Sottotabella_cliente::Carte) {
                if (!Scrivi_carte(reg, *lavoro, *reale, s.mmcc, s.ssss, s.esistente, errore))
                    return false;
                continue;
            }
            Scrittura_righe r;
            r.lavoro = lavoro;
            r.reale = reale;
            // Notes overwrite their stored line even for a customer saved
            // again after a failed first save.
            r.proprietario_esistente = s.esistente || st == Sottotabella_cliente::Note;
            // Destinations need INDIR_CONS or CAPLO_CONS, and condition rows their code, to count
            // as complete; notes get no such test.
            if (st == Sottotabella_cliente::Destinazioni)
                r.completa = [](Table &t) {
                    return !t.GetTrimString("INDIR_CONS").isEmpty() || !t.GetTrimString("CAPLO_CONS").isEmpty();
                };
            else if (d.codice)
                r.completa = [campo = d.codice](Table &t) { return !t.GetTrimString(campo).isEmpty(); };
            const int mmcc = s.mmcc, ssss = s.ssss;
            r.timbra = [mmcc, ssss](Table &t) {
                t.ReplaceLong("MMCC", mmcc);
                t.ReplaceLong("SSSS", ssss);
            };
            r.prima_di_modificare = [&reg, reale](Table &) { reg.Prima_di_modificare(*reale); };
            r.accoda = [&reg, reale](Table &) { reg.Accoda(*reale); };
            QString e;
            if (!Scrivi_righe_lavoro(r, &e)) {
                errore = QStringLiteral("ATTENZIONE !\n\nErrore di scrittura nella tabella ") + tabella +
                         QStringLiteral(".\n\n") + e;
                return false;
            }
        }
    } catch (const TableError &e) {
        errore = QStringLiteral("ATTENZIONE !\n\nErrore di scrittura nella tabella ") + tabella +
                 QStringLiteral(".\n\n") + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

bool Sconto_valido(double v)
{
    // The small margin absorbs binary rounding, so 99.99 passes while 100 does not. Negative
    // values and NaN fail.
    return v >= 0 && v <= 99.99 + 1e-9;
}

bool Prezzo_valido(double v)
{
    // Near ten billion, neighbouring doubles lie about 0.0000019 apart, so the margin used for
    // discounts would vanish here; 10000000000 is still refused.
    return v >= 0 && v <= 9999999999.9999 + 1e-6;
}

} // namespace vorn
