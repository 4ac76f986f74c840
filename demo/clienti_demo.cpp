/*
 * Enters the demo customers through the customer card itself, so that the card's own confirmation
 * decides whether each one is accepted. Every customer goes through the same steps: clear the
 * card, fill its fields, confirm; the described customers also get rows in the card's working
 * tables, between filling and confirming. The generated customers are entered first, then the
 * described ones, and the first refusal stops both loops. The session's areas are pointed at the
 * demo folders before any table or window is opened, and reset once the window is closed.
 */
#include "demo/clienti_demo.h"
#include "demo/anagrafiche_demo.h"
#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "masterdata/clienti_fornitori/u_gescli.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QDate>

#include <algorithm>
#include <vector>

namespace vorn::demo {

namespace {

// A delivery address of a customer; it becomes one row of the Destinazioni table of the card.
struct Destinazione
{
    const char *nome, *indirizzo, *cap, *localita, *provincia;
};

// One shape serves both the group and the article conditions of a customer; the list it sits in
// tells how codice is read.
struct Condizione
{
    const char *codice; // group, or the n-th demo article ("#n")
    // A zero means that the term is not used. The price is written for article conditions only, so
    // a price given to a group would be ignored.
    double sconto1, sconto2, prezzo;
};

// All that is entered for one described customer: the card's fields, then the rows of its
// sub-tables.
struct Cliente
{
    // Pairs of control name and text, handed to Compila as they are.
    Valori campi;
    std::vector<Destinazione> destinazioni;
    std::vector<const char *> note;
    std::vector<Condizione> gruppi, articoli;
};

// Builds the described customers. Two helpers cover Italian businesses and private persons; the
// public body and the foreign customers are written out field by field because they need other
// controls.
std::vector<Cliente> Clienti()
{
    // Fields of a business. The one number given serves as both VAT number and fiscal code, and it
    // needs at least 11 characters, because the bank branch is worked out from the eleventh.
    auto impresa = [](const char *nome, const char *indirizzo, const char *cap, const char *localita, const char *prov,
                      const char *partita, const char *indice, const char *telefono, const char *email) {
        // The branch code varies with the last digit of the VAT number: one ending in 5 gives
        // 13200 + 10 * 5 = 13250, so the values run from 13200 to 13290. The agency's name takes
        // at most 11 characters of the town.
        Valori v{{"ED_RAG_SOC", QString::fromUtf8(nome)},
                 {"ED_INDIRIZZO", QString::fromUtf8(indirizzo)},
                 {"ED_CAP", QString::fromLatin1(cap)},
                 {"ED_LOCALITA", QString::fromUtf8(localita)},
                 {"ED_PROVINCIA", QString::fromLatin1(prov)},
                 {"ED_COD_PARTIV", QString::fromLatin1(partita)},
                 {"ED_COD_FISCAL", QString::fromLatin1(partita)},
                 {"ED_INDICEPA", QString::fromLatin1(indice)},
                 {"ED_TELUFF", QString::fromLatin1(telefono)},
                 {"ED_EMAIL", QString::fromLatin1(email)},
                 {"ED_CODISO", QStringLiteral("IT")},
                 {"ED_CATEGORIA", QStringLiteral("IM")},
                 {"CB_DATITRATTA", QStringLiteral("0")},
                 // The customer's bank, for the bank receipts.
                 {"ED_BANCAAPPO", QStringLiteral("BPER Banca")},
                 {"ED_DIPENDENZA", QStringLiteral("Ag. ") + QString::fromUtf8(localita).left(11)},
                 {"AE_CABI", QStringLiteral("5387")},
                 {"AE_CAB", QString::number(13200 + 10 * (partita[10] - '0'))}};
        // Without a recipient code the e-invoice goes to certified mail.
        if (qstrcmp(indice, "0000000") == 0)
            v.push_back({"ED_EMAILPEC",
                         QString::fromLatin1(email).section(QLatin1Char('@'), 0, 0) + QStringLiteral("@pec.it")});
        // For a business with the all-zero recipient code, v now also holds a certified mail
        // address, made of the part of the ordinary address before the @ sign and a different
        // domain.
        return v;
    };
    // A private person has no VAT number, recipient code or bank here. The business name is still
    // filled, with the surname, a space and the first name.
    auto privato = [](const char *cognome, const char *nome, const char *indirizzo, const char *cap,
                      const char *localita, const char *prov, const char *fiscale, const char *cellulare) {
        return Valori{{"ED_COGNOME", QString::fromUtf8(cognome)},
                      {"ED_NOME", QString::fromUtf8(nome)},
                      {"ED_RAG_SOC", QString::fromUtf8(cognome) + QLatin1Char(' ') + QString::fromUtf8(nome)},
                      {"ED_INDIRIZZO", QString::fromUtf8(indirizzo)},
                      {"ED_CAP", QString::fromLatin1(cap)},
                      {"ED_LOCALITA", QString::fromUtf8(localita)},
                      {"ED_PROVINCIA", QString::fromLatin1(prov)},
                      {"ED_COD_FISCAL", QString::fromLatin1(fiscale)},
                      {"ED_CELLULARE", QString::fromLatin1(cellulare)},
                      {"ED_CATEGORIA", QStringLiteral("PR")},
                      {"CB_DATITRATTA", QStringLiteral("0")}};
    };
    // The order matters: the first two entries receive a fidelity card and the first four the
    // CB_CHECKEAN mark, so an entry inserted at the top shifts both. In each entry the fields are
    // followed by destinations, notes, group conditions and article conditions.
    std::vector<Cliente> c{
        {impresa("Edilizia Fabbri S.r.l.", "Via Ravegnana, 210", "47122", "Forlì", "FC", "04477127825", "M5UXCR1",
                 "0543 551020", "amministrazione@ediliziafabbri.it"),
         {{"Cantiere Fabbri - Villa Rosa", "Via dei Mille, 18", "47121", "Forlì", "FC"},
          {"Magazzino Fabbri", "Via Zangheri, 4", "47122", "Forlì", "FC"}},
         {"Fatturazione fine mese, DDT raggruppati", "Ritiro merce solo con buono firmato"},
         {{"VITI", 25, 5, 0}, {"TASSEL", 20, 0, 0}},
         {{"#1", 0, 0, 3.10}}},
        {impresa("Termoidraulica Gardini & C. S.n.c.", "Via Bertini, 55", "47122", "Forlì", "FC", "02619730696",
                 "KRRH6B9", "0543 724411", "info@termogardini.it"),
         {{"Furgone assistenza", "Via Bertini, 55", "47122", "Forlì", "FC"}},
         {"Cliente storico dal 1998"},
         {{"UTENSI", 15, 0, 0}},
         {}},
        {impresa("Falegnameria Casadei S.a.s.", "Via Emilia Levante, 1320", "47521", "Cesena", "FC", "05239384992",
                 "0000000", "0547 600123", "casadei.legno@libero.it"),
         {},
         {"Sconto extra sulle colle a fine stagione"},
         {{"COLLE", 12, 3, 0}, {"ABRASI", 18, 0, 0}},
         {{"#2", 10, 0, 0}}},
        {impresa("Carrozzeria Zoli S.r.l.", "Via Golfarelli, 92", "47122", "Forlì", "FC", "07989355727", "SUBM70N",
                 "0543 795500", "officina@carrozzeriazoli.it"),
         {},
         {},
         {{"ABRASI", 22, 0, 0}, {"VERNIC", 15, 0, 0}},
         {}},
        {impresa("Costruzioni Romagna Sud S.p.A.", "Viale dell'Appennino, 400", "47121", "Forlì", "FC", "01518471568",
                 "T04ZHR3", "0543 473300", "acquisti@romagnasud.it"),
         {{"Cantiere Meldola - Scuola", "Via Roma, 2", "47014", "Meldola", "FC"},
          {"Cantiere Predappio", "Viale Matteotti, 31", "47016", "Predappio", "FC"},
          {"Deposito Coriano", "Via Piancastelli, 7", "47122", "Forlì", "FC"}},
         {"Consegne in cantiere entro le 10", "Referente acquisti: geom. Tassinari"},
         {{"VITI", 30, 5, 0}, {"BULLON", 30, 5, 0}, {"TASSEL", 28, 0, 0}},
         {}},
        {impresa("Elettricità Monti S.r.l.", "Via Ravennate, 1010", "47521", "Cesena", "FC", "01777778687", "W7YVJK9",
                 "0547 334455", "info@elettricitamonti.it"),
         {},
         {},
         {{"ELETTR", 18, 0, 0}},
         {{"#3", 5, 0, 0}}},
        {impresa("Agriforlì Soc. Coop. Agricola", "Via del Partigiano, 10", "47122", "Forlì", "FC", "09818365539",
                 "USAL8PV", "0543 86123", "segreteria@agriforli.it"),
         {{"Centro raccolta Bagnolo", "Via Bagnolo, 220", "47121", "Forlì", "FC"}},
         {},
         {},
         {}},
        {impresa("Idraulica Bertaccini di Bertaccini Marco", "Via Decio Raggi, 5", "47121", "Forlì", "FC",
                 "06753989224", "0000000", "348 7712300", "bertaccini.idraulica@gmail.com"),
         {},
         {},
         {{"UTENSI", 10, 0, 0}},
         {}},
        {impresa("Bar Pasticceria Il Portico S.n.c.", "Corso della Repubblica, 41", "47121", "Forlì", "FC",
                 "02010713648", "A4707H7", "0543 32219", "ilportico.forli@gmail.com"),
         {},
         {},
         {},
         {}},
        {impresa("Hotel Miramare S.r.l.", "Viale Carducci, 12", "47042", "Cesenatico", "FC", "04926554868", "M5UXCR1",
                 "0547 80006", "manutenzione@hotelmiramare.it"),
         {{"Dependance Villa Maria", "Via Mazzini, 3", "47042", "Cesenatico", "FC"}},
         {"Chiuso da novembre a marzo"},
         {},
         {}},
        {impresa("Serramenti Bassi S.r.l.", "Via Lughese, 88", "48121", "Ravenna", "RA", "07257638630", "KRRH6B9",
                 "0544 450912", "ordini@serramentibassi.it"),
         {},
         {},
         {{"VITI", 20, 0, 0}, {"COLLE", 15, 0, 0}},
         {}},
        {impresa("Giardini Verdi di Neri Paolo", "Via Cervese, 300", "47521", "Cesena", "FC", "01622758694", "0000000",
                 "0547 311770", "giardiniverdi@libero.it"),
         {},
         {},
         {},
         {}},
        {impresa("Autofficina Rinaldi S.n.c.", "Via Campo di Marte, 140", "47121", "Forlì", "FC", "06448549730",
                 "SUBM70N", "0543 66012", "autofficinarinaldi@gmail.com"),
         {},
         {},
         {{"ABRASI", 12, 0, 0}},
         {}},
        {impresa("Condominio Parco Azzurro", "Via Gorizia, 62", "47121", "Forlì", "FC", "03305304192", "0000000",
                 "0543 401012", "amministratore.parcoazzurro@gmail.com"),
         {},
         {"Fattura intestata al condominio, consegna all'amministratore"},
         {},
         {}},
        {impresa("Tappezzeria Molari S.a.s.", "Via Maceri Malta, 9", "47121", "Forlì", "FC", "01402606626", "0000000",
                 "0543 28810", "tappezzeriamolari@gmail.com"),
         {},
         {},
         {},
         {}},
        {impresa("Ceramiche Adriatiche S.r.l.", "Via Faentina, 175", "48124", "Ravenna", "RA", "01922851421", "T04ZHR3",
                 "0544 461202", "acquisti@ceramicheadriatiche.it"),
         {{"Showroom Faenza", "Via Emilia Ponente, 12", "48018", "Faenza", "RA"}},
         {},
         {{"COLLE", 20, 5, 0}},
         {}},
        {impresa("Ferro Battuto Lombardi S.r.l.", "Via Vivaldi, 33", "47122", "Forlì", "FC", "05656235107", "W7YVJK9",
                 "0543 774412", "info@ferrobattutolombardi.it"),
         {},
         {},
         {{"ABRASI", 25, 0, 0}, {"VERNIC", 10, 0, 0}},
         {}},
        {impresa("Scuola Materna Paritaria S. Giuseppe", "Via Ripa, 4", "47121", "Forlì", "FC", "05490089348",
                 "0000000", "0543 30019", "segreteria@sangiuseppeforli.it"),
         {},
         {},
         {},
         {}},
        {privato("Gardini", "Luca", "Via Firenze, 17", "47121", "Forlì", "FC", "GRDLCU72B14D704D", "339 1122334"),
         {},
         {},
         {},
         {}},
        {privato("Fabbri", "Giovanni", "Via Bertinoro, 102", "47032", "Bertinoro", "FC", "FBBGVN58H03A809Y",
                 "347 2233445"),
         {{"Casa al mare", "Viale Anita Garibaldi, 21", "47042", "Cesenatico", "FC"}},
         {"Preferisce essere avvisato per SMS"},
         {},
         {}},
        {privato("Marini", "Anna", "Via Cesenatico, 230", "47521", "Cesena", "FC", "MRNNNA81E45C573H", "340 3344556"),
         {},
         {},
         {},
         {}},
        {privato("Bertoni", "Marco", "Via Flaminia, 12", "47923", "Rimini", "RN", "BRTMRC90T22H199C", "333 4455667"),
         {},
         {},
         {},
         {}},
        {privato("Casadei", "Silvia", "Via Ravegnana, 14", "47122", "Forlì", "FC", "CSDSLV77D61D704J", "328 5566778"),
         {},
         {},
         {},
         {}},
        {privato("Polazzi", "Giuseppe", "Via Decumana, 8", "47121", "Forlì", "FC", "PLZGPP64A12E730I", "349 6677889"),
         {},
         {},
         {},
         {}},
        {privato("Rinaldi", "Chiara", "Via Corbari, 40", "48121", "Ravenna", "RA", "RNCCHR88S50H294H", "338 7788990"),
         {},
         {},
         {},
         {}},
        {privato("Tassinari", "Alberto", "Via Cervese, 51", "47521", "Cesena", "FC", "TSSLRT69L08C573C", "335 8899001"),
         {},
         {},
         {},
         {}},
        // A public body: fiscal code only, an office code of 6 characters.
        {{{"ED_RAG_SOC", QStringLiteral("Comune di Forlimpopoli")},
          {"ED_DE_AGG1", QStringLiteral("Ufficio Tecnico - Manutenzioni")},
          {"ED_INDIRIZZO", QStringLiteral("Piazza A. Fratti, 2")},
          {"ED_CAP", QStringLiteral("47034")},
          {"ED_LOCALITA", QStringLiteral("Forlimpopoli")},
          {"ED_PROVINCIA", QStringLiteral("FC")},
          {"ED_COD_FISCAL", QStringLiteral("80003120401")},
          {"ED_INDICEPA", QStringLiteral("UFH7ZR")},
          {"ED_EMAILPEC", QStringLiteral("comune.forlimpopoli@cert.provincia.fc.it")},
          {"CB_SPLITPAY", QStringLiteral("1")}},
         {{"Magazzino comunale", "Via Duca d'Aosta, 60", "47034", "Forlimpopoli", "FC"}},
         {"Ordini solo con determina e CIG"},
         {},
         {}},
        // Foreign customers: not resident, recipient code given by the save.
        {{{"ED_RAG_SOC", QStringLiteral("Baumarkt Huber GmbH")},
          {"ED_INDIRIZZO", QStringLiteral("Landsberger Straße 88")},
          {"ED_CAP", QStringLiteral("80339")},
          {"ED_LOCALITA", QStringLiteral("München")},
          {"ED_CODISO", QStringLiteral("DE")},
          {"ED_COD_FISCAL", QStringLiteral("DE129273398")},
          {"CB_PERSONA_FG", QStringLiteral("5")},
          {"ED_EMAIL", QStringLiteral("einkauf@baumarkt-huber.de")}},
         {},
         {"Trasporto a carico del cliente (franco magazzino)"},
         {},
         {}},
        {{{"ED_RAG_SOC", QStringLiteral("Edil Titano S.r.l.")},
          {"ED_INDIRIZZO", QStringLiteral("Strada Cardio, 16")},
          {"ED_CAP", QStringLiteral("47899")},
          {"ED_LOCALITA", QStringLiteral("Serravalle")},
          {"ED_CODISO", QStringLiteral("SM")},
          {"ED_COD_FISCAL", QStringLiteral("SM24675")},
          {"CB_PERSONA_FG", QStringLiteral("5")}},
         {},
         {},
         {{"VITI", 15, 0, 0}},
         {}},
    };
    // The electrical and heating installers pay the environmental
    // contribution on the appliances they buy.
    for (Cliente &x : c)
        if (std::any_of(x.campi.begin(), x.campi.end(), [](const auto &v) {
                // The prefix stops before the accented letter of the name. The match is on the
                // start of the business name, so a name beginning with Idraulica alone does not
                // get the contribution.
                return qstrcmp(v.first, "ED_RAG_SOC") == 0 && (v.second.startsWith(QStringLiteral("Elettricit")) ||
                                                               v.second.startsWith(QStringLiteral("Termoidraulica")));
            }))
            x.campi.push_back({"ED_GRUPPO", QStringLiteral("EC")});
    // The first four read the articles' EAN codes: they are told of new ones.
    for (size_t i = 0; i < c.size() && i < 4; ++i)
        c[i].campi.push_back({"CB_CHECKEAN", QStringLiteral("1")});
    return c;
}

// Appends one committed record to a working table of the card. Every value comes as text, and the
// type of the field decides how it is passed on: a field of type N as R_DOUBLE, any other as
// R_CHAR. The numbers must therefore be formatted with a decimal point, as QString::number does.
void Riga(Table &t, const std::vector<std::pair<const char *, QString>> &campi)
{
    t.AppendBlank();
    for (const auto &[campo, valore] : campi)
        t.Replace(campo, t.FieldType(t.FieldNum(campo)) == 'N' ? R_DOUBLE : R_CHAR, valore);
    t.Commit();
}

} // namespace

// Returns true only if every customer was confirmed; otherwise it stops at the first failure, and
// the customers confirmed before it are not removed here. The window is closed and the session's
// areas are reset in either case. A null error is accepted.
bool Riempi_clienti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &year, int generati, QString *error)
{
    // Has to come before the tables and the window, which are opened in the session's current
    // areas.
    Imposta_aree_demo(areas, company, year);
    // No window may ask anything here: a question is a failure.
    ui::ScriptedServices servizi;
    // Holds the text of a table error from the article scan; while it is empty, a failure is
    // explained by the window instead.
    QString e;
    // The first demo articles, named by the article conditions.
    QStringList articoli;
    // The tables live only inside this block, so they are gone before the card opens. If the
    // archive merely fails to open, articoli stays empty and the run goes on without the article
    // conditions; an exception stops it.
    try {
        Tabella art{QStringLiteral("ARTICOLI")}, catalogo{QStringLiteral("TABM2")};
        // Three codes are enough, since the conditions go no further than #3.
        if (Apri_archivi(false, {&art}, {}, catalogo, true))
            for (art.GoTop(); !art.Eof() && articoli.size() < 3; art.Skip(1))
                articoli << art.GetTrimString("CODICE");
    } catch (const TableError &x) {
        // The exception ends here and is turned into a message, so that the reset of the areas at
        // the end still takes place.
        e = QString::fromUtf8(x.what());
    }
    TFM_GESCLI *f = ui::openForm(FM_GESCLI);
    QApplication::processEvents();
    // After a table error ok starts as false: both loops leave at once, nothing is entered, and
    // control still reaches the closing steps.
    bool ok = FM_GESCLI != nullptr && e.isEmpty();
    // The shop's usual customers first (the documents are made out to the
    // first ones), then the described ones with their rows.
    int n_generato = 0;
    // Each customer is taken by value because fields are added to it below.
    for (Valori v : Clienti_generati_demo(generati)) {
        if (!ok)
            break;
        // Every third one gets its statements of account by mail, to the
        // administration of its own domain.
        if (n_generato++ % 3 == 0)
            for (const auto &[campo, valore] : Valori(v))
                if (qstrcmp(campo, "ED_EMAIL") == 0 && valore.contains(QLatin1Char('@'))) {
                    // The loop runs over a copy of v because push_back may reallocate v, which
                    // would leave the iteration and the references campo and valore dangling. Only
                    // what follows the @ sign is kept, so the statements go to another mailbox of
                    // the same domain. A customer without a mail address gets neither field.
                    v.push_back(
                        {"ED_EMAILEC", QStringLiteral("amministrazione@") + valore.section(QLatin1Char('@'), 1)});
                    // The salutation is added only together with the address for the statements.
                    v.push_back({"ED_CORTESEEC", QStringLiteral("Ufficio Amministrazione")});
                }
        // Two customers in three are followed by an agent, at his rate.
        if (n_generato % 3 == 1)
            v.insert(v.end(), {{"AE_COD_AGE", QStringLiteral("1")}, {"AE_PROV_AGENT", QStringLiteral("5")}});
        else if (n_generato % 3 == 2)
            v.insert(v.end(), {{"AE_COD_AGE", QStringLiteral("2")}, {"AE_PROV_AGENT", QStringLiteral("4")}});
        // The counter was already advanced by the mail test. The first customer is at 1 here and
        // gets agent 1 at 5, the second is at 2 and gets agent 2 at 4, the third is at 3 and gets
        // none; the fourth starts again with agent 1. The customers of agent 1 are thus the ones
        // considered for statements by mail.
        f->TB_PULIZIAClick();
        Compila(f, v);
        // A refused confirmation makes ok false, and the next pass leaves the loop before it
        // touches the card, so the refused customer stays on it for the error message.
        ok = f->TB_CONFClick();
    }
    int n_descritto = 0;
    // Rows are added to the card's own tables in this loop, so the order of its steps matters more
    // than above: clear, fill, add rows, reload the grids, confirm.
    for (const Cliente &c : Clienti()) {
        if (!ok)
            break;
        // The entries do not fill the same controls: a private person, for instance, sets no VAT
        // number or bank. Clearing first keeps those of the customer before from staying on the
        // card.
        f->TB_PULIZIAClick();
        Compila(f, c.campi);
        // The first two hold a fidelity card of the last weeks, one half spent.
        if (n_descritto < 2) {
            // This row is written with typed calls rather than through Riga, which knows only
            // numbers and text and has no way to pass a date.
            Tabella &carte = f->Copia(Sottotabella_cliente::Carte);
            carte.AppendBlank();
            // The first card was issued 60 days ago, the second 60 - 20 = 40 days ago.
            carte.ReplaceDate("DATAEMI", vorn::Oggi().addDays(-60 + 20 * n_descritto));
            // The totals are 200 and 300. The first card has 100 of its 200 spent, the second
            // nothing.
            carte.ReplaceDouble("TOTCAR", 200 + 100 * n_descritto);
            carte.ReplaceDouble("TOTUTI", n_descritto == 0 ? 100 : 0);
            carte.ReplaceString("NOTE", QStringLiteral("Card fedeltà negozio"));
            carte.Commit();
        }
        // Counts every described customer, with or without a card, so the test above picks the
        // first two of the list.
        ++n_descritto;
        // The postal code and the province are stored twice: in fields of their own and inside
        // CAPLO_CONS, which joins code, town and province with spaces, as in "47121 Forlì FC". The
        // town has no field of its own in this row.
        for (const Destinazione &d : c.destinazioni)
            Riga(f->Copia(Sottotabella_cliente::Destinazioni),
                 {{"DESTI_CONS", QString::fromUtf8(d.nome)},
                  {"INDIR_CONS", QString::fromUtf8(d.indirizzo)},
                  {"CAP_CONS", QString::fromLatin1(d.cap)},
                  {"PRO_CONS", QString::fromLatin1(d.provincia)},
                  {"CAPLO_CONS", QString::fromLatin1(d.cap) + QLatin1Char(' ') + QString::fromUtf8(d.localita) +
                                     QLatin1Char(' ') + QString::fromLatin1(d.provincia)}});
        // One record for each note, in the order of the list.
        for (const char *n : c.note)
            Riga(f->Copia(Sottotabella_cliente::Note), {{"NOTE", QString::fromUtf8(n)}});
        // The discounts go in as text and Riga passes them on by field type: {"VITI", 25, 5, 0}
        // becomes a row with 25 and 5.
        for (const Condizione &g : c.gruppi)
            Riga(f->Copia(Sottotabella_cliente::Gruppi), {{"GRUPPO", QString::fromLatin1(g.codice)},
                                                          {"SCONTO1", QString::number(g.sconto1)},
                                                          {"SCONTO2", QString::number(g.sconto2)}});
        for (const Condizione &a : c.articoli) {
            // Skips the # sign and reads the number after it: "#2" gives 2, which is
            // articoli.at(1). Text that is not a number gives 0 and is caught by the next test.
            const int n = QString::fromLatin1(a.codice + 1).toInt();
            // With fewer than three articles found, a condition that names a missing one is left
            // out, and the customer is entered all the same.
            if (n < 1 || n > articoli.size())
                continue;
            // A condition sets either a price or discounts: "#1" is written with price 3.1 and no
            // discount, "#2" with a discount of 10 and price 0.
            Riga(f->Copia(Sottotabella_cliente::Articoli), {{"ARTICOLO", articoli.at(n - 1)},
                                                            {"PREZZO", QString::number(a.prezzo)},
                                                            {"SCONTO1", QString::number(a.sconto1)},
                                                            {"SCONTO2", QString::number(a.sconto2)}});
        }
        // The rows were written straight to the tables behind the grids, so the grids have to read
        // them again before the confirmation.
        for (ui::WorkGrid *g : f->Griglie)
            g->reload();
        ok = f->TB_CONFClick();
    }
    // A table error takes precedence over the window's message. Errore reads from the window, so
    // this must stay before the close.
    if (!ok && error)
        *error = QStringLiteral("Clienti dimostrativi: ") + (e.isEmpty() && f ? Errore(f, servizi) : e);
    // Tests the global pointer and not f, in case the window has already gone.
    if (FM_GESCLI)
        FM_GESCLI->close();
    // Lets the events of the closing window run while the session still points at the demo
    // folders.
    QApplication::processEvents();
    // Undoes Imposta_aree_demo, so that later work in the same session does not end up in the demo
    // folders.
    Sessione_corrente().Imposta_area_corrente({}, {});
    Sessione_corrente().Imposta_aree_lavoro({});
    return ok;
}

} // namespace vorn::demo
