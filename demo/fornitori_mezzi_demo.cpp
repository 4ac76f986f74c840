/*
 * Fills the demo company with suppliers and vehicles by driving the program's own entry forms,
 * filling their controls by name and clicking confirm, instead of writing the records directly.
 * The settings row with the account masters comes first, then the suppliers, then the vehicle
 * models and last the single vehicles, since each step leans on the codes of the one before. One
 * ok flag runs through all the steps and the first failure stops the rest. The work areas live in
 * the shared session: they are set at the start and cleared at the end.
 */
#include "demo/fornitori_mezzi_demo.h"
#include "demo/anagrafiche_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "masterdata/articoli_mezzi/u_gesmez.h"
#include "masterdata/articoli_mezzi/u_gestel.h"
#include "masterdata/clienti_fornitori/u_gesfor.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <utility>
#include <vector>

namespace vorn::demo {

namespace {

// The master codes of customers and suppliers, with the counters past the
// accounts already there.
void Mastri(Tabella &aut)
{
    // Finds the highest sub-account in use under one master, not the number of accounts, so gaps
    // do not matter: rows 1, 2 and 5 under 4001 give 5. With no row under that master the result
    // is 0.
    auto ultimo = [](const char *nome, int mmcc) {
        Tabella t{QString::fromLatin1(nome)}, catalogo{QStringLiteral("TABM2")};
        int massimo = 0;
        if (Apri_archivi(false, {&t}, {}, catalogo, true))
            for (t.GoTop(); !t.Eof(); t.Skip(1))
                if (t.GetLong("MMCC") == mmcc)
                    massimo = std::max(massimo, int(t.GetLong("SSSS")));
        return massimo;
    };
    // Expects the table to be open and still empty, as the caller checks. A TableError raised here
    // is not caught locally and ends up in the caller's catch.
    aut.AppendBlank();
    aut.Replace("AU_MCC1", R_INTEGER, 1101);
    aut.Replace("AU_PROMCC1", R_INTEGER, ultimo("CLIENTI", 1101));
    aut.Replace("AU_MCF1", R_INTEGER, 4001);
    aut.Replace("AU_PROMCF1", R_INTEGER, ultimo("FORNITOR", 4001));
    aut.Replace("AU_MCF2", R_INTEGER, 4002);
    // VAT on the margin of used vehicles sold under the margin scheme.
    aut.ReplaceString("AU_PERMAR", QStringLiteral("22"));
    aut.Commit();
}

struct Fornitore
{
    // Pairs of a control's name on the form and the text to put in it, in the form Compila takes.
    Valori campi;
    // Kept apart from the fields because each note becomes a row of the form's notes grid; it may
    // be empty.
    std::vector<QString> note;
};

bool Fornitori(ui::ScriptedServices &servizi, int generati, QString *errore)
{
    const std::vector<Fornitore> fornitori{
        {{{"ED_RAG_SOC", "Viterie Emiliane S.r.l."},
          {"ED_INDIRIZZO", "Via dell'Industria, 14"},
          {"ED_CAP", "40013"},
          {"ED_LOCALITA", "Castel Maggiore"},
          {"ED_PROVINCIA", "BO"},
          {"ED_COD_PARTIV", "02784561207"},
          {"ED_TELEFONO", "051 712233"},
          {"ED_EMAIL", "ordini@viterieemiliane.it"},
          {"CB_PERSONA_FG", "2"},
          {"ED_RAP_NOM", "Paolo Zanardi"},
          {"ED_RAP_TEL", "335 6612090"}},
         {QStringLiteral("Ordine minimo 250 euro, porto franco oltre 500"),
          QStringLiteral("Consegna il martedì e il venerdì")}},
        {{{"ED_RAG_SOC", "Utensileria Romagnola S.p.A."},
          {"ED_INDIRIZZO", "Via Emilia Ponente, 220"},
          {"ED_CAP", "47122"},
          {"ED_LOCALITA", "Forlì"},
          {"ED_PROVINCIA", "FC"},
          {"ED_COD_PARTIV", "03312450400"},
          {"ED_TELEFONO", "0543 780011"},
          {"CB_PERSONA_FG", "2"},
          {"ED_IBAN", "IT60X0542811101000000123456"}},
         {QStringLiteral("Listino aggiornato ogni gennaio")}},
        {{{"ED_RAG_SOC", "Casalinghi Lombardi S.r.l."},
          {"ED_INDIRIZZO", "Via Brescia, 8"},
          {"ED_CAP", "25038"},
          {"ED_LOCALITA", "Rovato"},
          {"ED_PROVINCIA", "BS"},
          {"ED_COD_PARTIV", "01934560986"},
          {"CB_PERSONA_FG", "2"}},
         {QStringLiteral("Pentole, moke e articoli da tavola")}},
        {{{"ED_RAG_SOC", "Colorificio Adriatico S.n.c."},
          {"ED_INDIRIZZO", "Via del Porto, 3"},
          {"ED_CAP", "48122"},
          {"ED_LOCALITA", "Ravenna"},
          {"ED_PROVINCIA", "RA"},
          {"ED_COD_PARTIV", "02211870395"},
          {"CB_PERSONA_FG", "2"}},
         {}},
        {{{"ED_RAG_SOC", "Giardino e Casa di Bruno Rossi"},
          {"ED_INDIRIZZO", "Via Cesenatico, 51"},
          {"ED_CAP", "47521"},
          {"ED_LOCALITA", "Cesena"},
          {"ED_PROVINCIA", "FC"},
          {"ED_COD_PARTIV", "04012760403"},
          {"ED_COD_FISCAL", "RSSBRN66C12C573R"},
          {"CB_PERSONA_FG", "1"}},
         {QStringLiteral("Articoli da giardino: ordini entro febbraio")}},
    };
    TFM_GESFOR *f = ui::openForm(FM_GESFOR);
    QApplication::processEvents();
    // The form's pointer is checked before anything is filled in; when it is null both loops stop
    // at their first pass and f is never dereferenced by them.
    bool ok = FM_GESFOR != nullptr;
    // The brands and the other usual suppliers first: the articles name
    // them by their sub-accounts.
    for (const Valori &v : Fornitori_generati_demo(generati)) {
        if (!ok)
            break;
        f->TB_PULIZIAClick();
        Compila(f, v);
        ok = f->TB_CONFClick();
    }
    for (const Fornitore &x : fornitori) {
        if (!ok)
            break;
        Compila(f, x.campi);
        for (const QString &nota : x.note) {
            // The notes are written straight to the table behind the grid, one committed row each,
            // and the grid is then reloaded to show them. All this comes before the confirmation,
            // so that the rows are there when the supplier is confirmed.
            Table *t = f->DBG_NOT->table();
            t->AppendBlank();
            t->ReplaceString("NOTE", nota);
            t->Commit();
        }
        f->DBG_NOT->reload();
        ok = f->TB_CONFClick();
    }
    return Fine_inserimento(ok, f, FM_GESFOR, servizi, errore);
}

bool Mezzi(ui::ScriptedServices &servizi, QString *errore)
{
    // Numbers are text with a decimal comma, as typed on the form. The prices are chosen to come
    // out round with the 22% added: 8196,72 gives 10000,00 and 1147,54 gives 1400,00. The supplier
    // of the first model is named by master 4001 and sub-account 1, so the suppliers must be
    // entered before.
    const std::vector<Valori> modelli{
        {{"ED_CODICE", "APE50CROSS"},
         {"ED_DESC", "Motocarro 50 cassone fisso"},
         {"ED_MARCA", "Piaggio"},
         {"ED_MODELLO", "Ape 50 Cross"},
         {"AE_CILINDRATA", "50"},
         {"AE_ANNO", "2025"},
         {"ED_ALIQUOTA", "22"},
         {"AE_PREZZO", "8196,72"},
         {"AE_COSTO", "6900"},
         {"AE_MMCC_FORAB", "4001"},
         {"AE_SSSS_FORAB", "1"}},
        {{"ED_CODICE", "MOTOZAPPA7"},
         {"ED_DESC", "Motozappa 7 CV con fresa 80 cm"},
         {"ED_MARCA", "Bertolini"},
         {"ED_MODELLO", "MZ 7"},
         {"AE_CILINDRATA", "212"},
         {"AE_ANNO", "2025"},
         {"ED_ALIQUOTA", "22"},
         {"AE_PREZZO", "1147,54"},
         {"AE_COSTO", "890"}},
    };
    TFM_GESMEZ *m = ui::openForm(FM_GESMEZ);
    QApplication::processEvents();
    bool ok = FM_GESMEZ != nullptr;
    for (const Valori &v : modelli) {
        if (!ok)
            break;
        Compila(m, v);
        ok = m->TB_CONFClick();
    }
    ok = Fine_inserimento(ok, m, FM_GESMEZ, servizi, errore);
    // Without the models there is nothing for the single vehicles to refer to, so the second form
    // is not even opened.
    if (!ok)
        return false;

    // Each vehicle is paired with the code of its model, which must match an ED_CODICE above. The
    // same model appears twice, once new and once used with plate, kilometres and previous owner.
    const std::vector<std::pair<QString, Valori>> telai{
        {QStringLiteral("APE50CROSS"), {{"ED_TELAIO", "ZAPC80000A1234567"}, {"ED_MOTORE", "C801M1234567"}}},
        {QStringLiteral("APE50CROSS"),
         {{"ED_TELAIO", "ZAPC80000A7654321"},
          {"ED_TARGA", "X4B7K2"},
          {"AE_KM", "18500"},
          {"CB_USATO", "1"},
          {"ED_PROPRIETA", "Fabbri Giovanni"},
          {"ED_LOCALITA", "Bertinoro"},
          {"AE_PREZZORIC", "4500"}}},
        {QStringLiteral("MOTOZAPPA7"), {{"ED_TELAIO", "BRT7MZ2025000118"}}},
    };
    TFM_GESTEL *t = ui::openForm(FM_GESTEL);
    QApplication::processEvents();
    ok = FM_GESTEL != nullptr;
    for (const auto &[modello, v] : telai) {
        if (!ok)
            break;
        // The model is chosen first, then the vehicle's own fields are filled in and confirmed
        // under it.
        t->Scegli_mezzo(modello);
        Compila(t, v);
        ok = t->TB_CONFClick();
    }
    return Fine_inserimento(ok, t, FM_GESTEL, servizi, errore);
}

} // namespace

bool Riempi_fornitori_mezzi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                 const std::filesystem::path &year, int fornitori, QString *error)
{
    // Must come before the first table is opened, because the archives are looked up through the
    // session's areas.
    Imposta_aree_demo(areas, company, year);
    // No window may ask anything here: a question is a failure.
    ui::ScriptedServices servizi;
    QString e;
    bool ok = true;
    try {
        // Both tables live only inside the try block, so they are gone before the forms open.
        Tabella aut{QStringLiteral("TAB_AUT")}, catalogo{QStringLiteral("TABM2")};
        ok = Apri_archivi(false, {&aut}, {}, catalogo, true);
        // A settings row already present is left as it is, with its masters and counters.
        if (ok && aut.RecCount() == 0)
            Mastri(aut);
    } catch (const TableError &x) {
        e = QString::fromUtf8(x.what());
        ok = false;
    }
    // The short circuit keeps the order: a failed settings step skips the suppliers, and a failed
    // supplier skips the vehicles, leaving in e the message of the step that stopped.
    ok = ok && Fornitori(servizi, fornitori, &e) && Mezzi(servizi, &e);
    if (!ok && error)
        *error = QStringLiteral("Fornitori e mezzi dimostrativi: ") + e;
    // Reached after a failed step too, since the failures above only lower the flag; the session
    // does not stay pointed at the demo company.
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

} // namespace vorn::demo
