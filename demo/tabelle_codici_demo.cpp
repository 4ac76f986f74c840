/*
 * Fills the basic code tables by feeding fixed field values to the master-data windows, one
 * Inserisci call for each window. The session is first pointed at the given installation, company
 * and year, then the calls run in a fixed sequence that ends at the first failure, and finally the
 * session's areas are emptied again. One ScriptedServices object serves the whole run, and one
 * string carries the failure text from whichever window stopped.
 */
#include "demo/tabelle_codici_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/sessione.h"
#include "masterdata/articoli_mezzi/u_gesimb.h"
#include "masterdata/clienti_fornitori/u_gesage.h"
#include "masterdata/codici/u_gesban.h"
#include "masterdata/codici/u_gesgru.h"
#include "masterdata/codici/u_gesmec.h"
#include "masterdata/codici/u_gesvet.h"
#include "masterdata/regole/u_gesclasco.h"
#include "masterdata/regole/u_segescom.h"
#include "masterdata/regole/u_segesstacf.h"
#include "masterdata/regole/u_segesstamag.h"
#include "masterdata/regole/u_segestippro.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace vorn::demo {

// Returns true only if every Inserisci call succeeded. Nothing here removes records entered before
// a failure, so a false result can leave some of the tables filled. error may be null; the caller
// then learns of the failure from the result alone.
bool Riempi_tabelle_codici_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                const std::filesystem::path &year, QString *error)
{
    // Inserisci takes no folder, so the windows depend on the session to find their archives. This
    // has to come before the first of them opens, or the records would go to whatever areas the
    // session held before.
    Imposta_aree_demo(areas, company, year);
    // No window may ask anything here: a question is a failure.
    ui::ScriptedServices servizi;

    // Receives the message of the Inserisci call that fails. Being local, it gives those calls a
    // valid pointer even when the caller passed none.
    QString e;
    // Each Inserisci gets a window, a list of records and, within a record, pairs of control name
    // and text to enter. Because && stops at the first false, a failing window keeps the later
    // ones from opening and its message in e from being overwritten. The status codes go first:
    // the first carrier is given ED_STATUS AT, a code entered at the top of the chain, so a new
    // record that uses a code belongs after the window that creates it. Numbers are passed as text
    // with a decimal comma, as in 2,5 or 9,5.
    const bool ok =
        Inserisci(FM_SEGESSTACF,
                  {{{"ED_CODICE", "AT"}, {"ED_DESC", "Attivo"}},
                   {{"ED_CODICE", "BL"}, {"ED_DESC", "Bloccato"}},
                   {{"ED_CODICE", "VI"}, {"ED_DESC", "Cliente VIP"}},
                   // Customer categories.
                   {{"ED_CODICE", "IM"}, {"ED_DESC", "Imprese"}},
                   {{"ED_CODICE", "PR"}, {"ED_DESC", "Privati"}}},
                  servizi, &e) &&
        Inserisci(FM_SEGESSTAMAG,
                  {{{"ED_CODICE", "NUO"}, {"ED_DESC", "Novità"}, {"CB_TIPO", "1"}},
                   {{"ED_CODICE", "BL"}, {"ED_DESC", "Non vendibile"}, {"CB_TIPO", "1"}},
                   {{"ED_CODICE", "PRO"}, {"ED_DESC", "Promozione"}, {"CB_TIPO", "6"}},
                   {{"ED_CODICE", "GOR"}, {"ED_DESC", "Prodotti GORLAT"}, {"CB_TIPO", "4"}}},
                  servizi, &e) &&
        Inserisci(FM_SEGESTIPPRO,
                  {{{"ED_CODICE", "MER"}, {"ED_DESC", "Merce"}},
                   {{"ED_CODICE", "SER"}, {"ED_DESC", "Servizi"}},
                   {{"ED_CODICE", "L"}, {"ED_DESC", "Liquidi"}}},
                  servizi, &e) &&
        Inserisci(FM_SEGESCOM,
                  {{{"AE_COMMESSA", "1"}, {"ED_DESCRIZION", "Cantiere Via Roma"}},
                   {{"AE_COMMESSA", "2"}, {"ED_DESCRIZION", "Manutenzione Scuola Media"}},
                   {{"AE_COMMESSA", "3"}, {"ED_DESCRIZION", "Ristrutturazione Uffici Comunali"}}},
                  servizi, &e) &&
        Inserisci(FM_GESVET,
                  {{{"ED_NOMINATIVO", "BRT Bartolini S.p.A."},
                    {"ED_LOCALITA", "Forlì"},
                    {"ED_PROVINCIA", "FC"},
                    {"ED_COD_PARTIV", "04507990150"},
                    {"ED_STATUS", "AT"}},
                   {{"ED_NOMINATIVO", "GLS Italy"}, {"ED_LOCALITA", "Cesena"}, {"ED_PROVINCIA", "FC"}},
                   {{"ED_NOMINATIVO", "Trasporti Bianchi s.n.c."},
                    {"ED_LOCALITA", "Forlimpopoli"},
                    {"ED_PROVINCIA", "FC"},
                    {"AE_LIMITE", "500"},
                    {"AE_MAGGIORAZI", "2,5"}}},
                  servizi, &e) &&
        Inserisci(FM_GESAGE,
                  {{{"ED_NOMINATIVO", "Marco Ferri"},
                    {"ED_LOCALITA", "Rimini"},
                    {"ED_PROVINCIA", "RN"},
                    {"ED_FASCEPR", "A"},
                    {"ED_PSWAGE", "FERRI01"},
                    {"ED_EMAIL", "marco.ferri@ferrirappresentanze.it"},
                    {"AE_PROV01", "5"},
                    {"AE_PROV02", "3"},
                    {"ED_NOTE2", "148000"}},
                   {{"ED_NOMINATIVO", "Giulia Conti"},
                    {"ED_LOCALITA", "Ravenna"},
                    {"ED_PROVINCIA", "RA"},
                    {"ED_FASCEPR", "B"},
                    {"ED_EMAIL", "giulia.conti@contiagenzia.it"},
                    {"AE_PROV01", "4"},
                    {"ED_NOTE2", "156000"}}},
                  servizi, &e) &&
        Inserisci(FM_GESBAN,
                  {{{"ED_NUM_CC", "000012345678"},
                    {"ED_BANCA", "Credit Agricole Italia - Forlì"},
                    {"AE_MMCC", "1800"},
                    {"AE_SSSS", "1"},
                    {"AE_CABI", "6230"},
                    {"AE_CAB", "13200"},
                    {"ED_DIPENDENZA", "Forlì centro"},
                    {"AE_FIDO", "50000"}}},
                  servizi, &e) &&
        Inserisci(FM_GESCLASCO,
                  {{{"ED_CODICE", "A"},
                    {"ED_NOTE1", "Viteria e bulloneria"},
                    {"AE_SCONTOA_1", "30"},
                    {"AE_SCONTOA_2", "10"},
                    {"AE_SCL_01_1", "10"},
                    {"AE_SCL_02_1", "20"},
                    {"AE_SCL_02_2", "5"}},
                   {{"ED_CODICE", "B"}, {"ED_NOTE1", "Utensileria"}, {"AE_SCONTOA_1", "25"}, {"AE_SCL_02_1", "15"}}},
                  servizi, &e) &&
        Inserisci(FM_GESGRU,
                  {{{"ED_CODICE", "VITI"}, {"ED_DESC", "Viteria"}, {"ED_UNITA_MISU", "CF"}},
                   {{"ED_CODICE", "BULLON"}, {"ED_DESC", "Bulloneria"}, {"ED_UNITA_MISU", "CF"}},
                   {{"ED_CODICE", "TASSEL"}, {"ED_DESC", "Tasselli e ancoranti"}},
                   {{"ED_CODICE", "CHIODI"}, {"ED_DESC", "Chiodi e graffe"}},
                   {{"ED_CODICE", "UTENSI"}, {"ED_DESC", "Utensili"}, {"ED_UNITA_MISU", "PZ"}},
                   {{"ED_CODICE", "ABRASI"}, {"ED_DESC", "Abrasivi"}},
                   {{"ED_CODICE", "ELETTR"}, {"ED_DESC", "Materiale elettrico"}},
                   {{"ED_CODICE", "COLLE"}, {"ED_DESC", "Colle e sigillanti"}},
                   {{"ED_CODICE", "VERNIC"}, {"ED_DESC", "Vernici"}}},
                  servizi, &e) &&
        Inserisci(FM_GESIMB,
                  {{{"ED_CODICE", "PAL"},
                    {"ED_IMBALLO", "Pallet EPAL 80x120"},
                    {"AE_PREZZO", "12"},
                    {"AE_COSTO", "9,5"},
                    {"ED_UM", "PZ"}},
                   {{"ED_CODICE", "CAS"},
                    {"ED_IMBALLO", "Cassetta in plastica"},
                    {"AE_PREZZO", "3,5"},
                    {"AE_COSTO", "2,2"},
                    {"ED_UM", "PZ"}}},
                  servizi, &e) &&
        Inserisci(FM_GESMEC,
                  {{{"ED_NOMINATIVO", "Luca Neri"},
                    {"ED_LOCALITA", "Forlì"},
                    {"AE_LUN", "8"},
                    {"AE_MAR", "8"},
                    {"AE_MER", "8"},
                    {"AE_GIO", "8"},
                    {"AE_VEN", "8"},
                    {"AE_SAB", "4"}},
                   {{"ED_NOMINATIVO", "Gino Verdi"},
                    {"ED_LOCALITA", "Cesena"},
                    {"AE_LUN", "7,30"},
                    {"AE_MAR", "7,30"},
                    {"AE_MER", "7,30"},
                    {"AE_GIO", "7,30"},
                    {"AE_VEN", "7,30"}}},
                  servizi, &e);
    // The prefix tells the caller which step of the demo the window's own message came from. On
    // success the caller's string is left as it was.
    if (!ok && error)
        *error = QStringLiteral("Tabelle dimostrative: ") + e;
    // Reached on success and on failure alike, since the chain above yields a value instead of
    // returning. Without it the session would still point at the demo folders, and code that runs
    // later in the same process could work on them.
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

} // namespace vorn::demo
