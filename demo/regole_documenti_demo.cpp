/*
 * Fills the rule tables of the demo company by handing rows of window field names and values to
 * Inserisci, one call per window. Small helpers turn readable codes into the list positions those
 * fields take, and two row builders assemble the VAT codes and the causals from them. For each
 * year the session is first pointed at that year's folder, then five windows are filled in a fixed
 * order. The first failure ends the whole run, and its text travels back through the error string.
 */
#include "demo/regole_documenti_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/regole_tabelle.h"
#include "masterdata/articoli_mezzi/u_gesartvar.h"
#include "masterdata/regole/u_gescau.h"
#include "masterdata/regole/u_gespag.h"
#include "masterdata/regole/u_segestge.h"
#include "masterdata/regole/u_segestiv.h"

namespace vorn::demo {

namespace {

// Turns a VAT nature code into the text of its one-based place in Nature_iva(). The fields are set
// by position and not by code, so a change in that list's order is followed here without touching
// the rows below.
QString natura(const char *codice)
{
    // indexOf gives -1 for a code the list doesn't hold, so the added 1 makes it 0, the same value
    // iva() writes for a code without a nature. A mistyped nature therefore gives no error here.
    return QString::number(Nature_iva().indexOf(QLatin1String(codice)) + 1);
}

// Same one-based position as natura(), looked up in Codici_assosoftware(). Only the row NI8 uses
// it, for CB_RIFASSSOF.
QString assosoftware(const char *codice)
{
    // The whole code must match: a partial one isn't found and yields 0.
    return QString::number(Codici_assosoftware().indexOf(QLatin1String(codice)) + 1);
}

// Turns the letter of a causal's kind into its place in kTipi_causale. The order of the letters
// there must agree with the order of the CB_TIPO list, or every causal gets another kind.
QString tipo(char lettera)
{
    // Counted from zero, unlike the helpers above, so the first letter gives 0. A letter that
    // isn't in the string gives -1, so a new kind has to be in kTipi_causale before a row can use
    // it.
    return QString::number(QByteArray(kTipi_causale).indexOf(lettera));
}

// Finds the document type for CB_TIPOCAU by the start of the entry, not by the whole entry, so
// callers pass just the code, such as TD01, whatever text follows it in the list.
QString tipo_xml(const char *codice)
{
    // The first entry that starts with the code wins; a shorter code such as TD0 would stop at the
    // first of several. The result counts from 1, which leaves 0 free for no match.
    const QStringList &voci = Voci_tipi_xml();
    for (int i = 0; i < voci.size(); ++i)
        if (voci.at(i).startsWith(QLatin1String(codice)))
            return QString::number(i + 1);
    // No entry starts with the code: 0 is returned as an ordinary value, and the caller can't tell
    // it from a choice made on purpose.
    return QStringLiteral("0");
}

// A VAT code: rate codes on both sides, rate-0 codes on one side with their
// nature.
Valori iva(const char *codice, const char *aliquota, const char *descrizione, const char *esenzione, int lato,
           const char *natura_iva, std::initializer_list<std::pair<const char *, QString>> altri = {})
{
    // The row keeps its order. The description also supplies ED_DESCSIGLA, cut to 25 characters
    // after decoding: "Non imp. art. 8 c.1 lett. a" has 27 and loses its last two. lato is 0 for
    // the rate codes, 1 for AP8C and the two reverse charge codes, 2 for the other rate-0 codes.
    // natura_iva is read through its first character, so it may be empty but not null.
    Valori v{{"ED_CODICE", QString::fromLatin1(codice)},
             {">ED_CODICE", {}},
             {"AE_ALIQUOTA", QString::fromLatin1(aliquota)},
             {"ED_DESCRIZION", QString::fromUtf8(descrizione)},
             {"ED_ESENZIONE", QString::fromUtf8(esenzione)},
             {"ED_SIGLA", QString::fromLatin1(codice)},
             {"ED_DESCSIGLA", QString::fromUtf8(descrizione).left(25)},
             {"CB_ACC4", QString::number(lato)},
             {"CB_NATNEW", *natura_iva ? natura(natura_iva) : QStringLiteral("0")}};
    // The extra fields go behind the common ones, so they are set on a row whose code, rate and
    // side are already there.
    v.insert(v.end(), altri);
    return v;
}

// A causal: description and kind first (a new kind resets the window).
Valori causale(const char *descrizione, char lettera, std::initializer_list<std::pair<const char *, QString>> altri)
{
    // The kind has to stay ahead of whatever the caller adds: fields set before it would be lost
    // in the reset.
    Valori v{{"ED_DESC", QString::fromUtf8(descrizione)}, {"CB_TIPO", tipo(lettera)}};
    v.insert(v.end(), altri);
    return v;
}

// Same row from a ready Valori. A named set such as carico_prodotto can't be passed as an
// initializer list, while the braced rows, the empty ones included, go to the overload above.
Valori causale(const char *descrizione, char lettera, const Valori &altri)
{
    // Keep these two leading fields in step with the overload above; con() relies on both putting
    // the kind before the signs.
    Valori v{{"ED_DESC", QString::fromUtf8(descrizione)}, {"CB_TIPO", tipo(lettera)}};
    v.insert(v.end(), altri.begin(), altri.end());
    return v;
}

// Enters one year's tables into the folders the session points at, so the caller must have set
// them. Nothing is undone on a failure: the windows already filled keep their rows.
bool Riempi_anno(ui::ScriptedServices &servizi, int anno, QString *errore)
{
    // Stock sign lists: 1 "Somma", 2 "Sottrai".
    const QString piu = QStringLiteral("1"), meno = QStringLiteral("2");
    // The same text as piu under another name: it is used for fields that are switched on, such as
    // CB_DATA_CAR, and piu for those that choose a sign.
    const QString si = QStringLiteral("1");
    // A sale delivering an order's line releases what the order committed.
    const Valori scarico{{"CB_SCA_QTA", piu},    {"CB_SCA_VALORE", piu}, {"CB_GIACENZA", meno}, {"CB_ROTAZIONE", piu},
                         {"CB_SCA_QTAPER", piu}, {"CB_DATA_SCA", si},    {"CB_IMPEGNATO", meno}};
    // The signs of a purchase receipt: quantity, value and stock go up, and the last and average
    // costs are renewed. The causal using it adds CB_ORDINATO with the minus sign, so goods
    // received also lower what was on order.
    const Valori carico{{"CB_CAR_QTA", piu},   {"CB_CAR_VALORE", piu}, {"CB_CAR_QTA_CO", piu}, {"CB_GIACENZA", piu},
                        {"CB_ROTAZIONE", piu}, {"CB_COSTO_ULT", si},   {"CB_COSTO_MED", si},   {"CB_DATA_CAR", si}};
    // Goods made in house come in with fewer effects than a purchase: the last cost is renewed,
    // but the average cost, the rotation and the load date are not set.
    const Valori carico_prodotto{
        {"CB_CAR_QTA", piu}, {"CB_CAR_VALORE", piu}, {"CB_GIACENZA", piu}, {"CB_COSTO_ULT", si}};
    // Components used up lower the stock and count as unloaded, but leave CB_IMPEGNATO alone,
    // since no customer's order line is being delivered.
    const Valori scarico_componenti{{"CB_SCA_QTA", piu}, {"CB_SCA_VALORE", piu}, {"CB_GIACENZA", meno}};
    // Joins a causal with a shared set of signs. v is a copy and segni is only read, so one set
    // can serve several causals.
    auto con = [](Valori v, const Valori &segni) {
        // The signs go last, behind the kind. The plain invoice ends up with 13 fields: 2 from
        // causale(), 4 of its own and the 7 of scarico.
        v.insert(v.end(), segni.begin(), segni.end());
        return v;
    };
    // Bank and IBAN are shared by the two bank transfer terms; the cash, direct remittance and
    // Ri.Ba. terms carry none.
    const QString banca = QStringLiteral("Banca di Romagna - Forlì");
    const QString iban = QStringLiteral("IT60X0542811101000000123456");
    // The && chain runs the windows in order and stops at the first that fails. Among the causals,
    // the deferred invoice has no stock signs because the sales delivery note already unloads the
    // goods; adding them would unload twice. Returns from customers and credit notes lower the
    // unloaded quantity and raise the stock, instead of counting as a load. Three invoice causals
    // share AE_CONTA_DC 1, while credit notes, fiscal receipts and proformas have 2, 3 and 4.
    return Inserisci(
               FM_SEGESTIV,
               {// The split-payment twins first: the rates name them.
                iva("22S", "22", "22% scissione pagamenti", "", 0, "", {{"CB_IVANO", si}}),
                iva("10S", "10", "10% scissione pagamenti", "", 0, "", {{"CB_IVANO", si}}),
                iva("5S", "5", "5% scissione pagamenti", "", 0, "", {{"CB_IVANO", si}}),
                iva("4S", "4", "4% scissione pagamenti", "", 0, "", {{"CB_IVANO", si}}),
                iva("22", "22", "Aliquota ordinaria 22%", "", 0, "", {{"ED_IVA_SP", "22S"}}),
                iva("10", "10", "Aliquota ridotta 10%", "", 0, "", {{"ED_IVA_SP", "10S"}}),
                iva("5", "5", "Aliquota ridotta 5%", "", 0, "", {{"ED_IVA_SP", "5S"}}),
                iva("4", "4", "Aliquota minima 4%", "", 0, "", {{"ED_IVA_SP", "4S"}}),
                iva("E15", "0", "Escluso art. 15 DPR 633/72", "Escluso art. 15", 2, "N1"),
                iva("NS7", "0", "Non soggetto artt. 7-7septies", "Non sogg. art. 7", 2, "N2.1"),
                iva("NS", "0", "Non soggetto - altri casi", "Non soggetto", 2, "N2.2"),
                iva("NI8", "0", "Non imp. art. 8 c.1 lett. a", "Non imp. art. 8/a", 2, "N3.1",
                    {{"CB_ACC1", si}, {"CB_RIFASSSOF", assosoftware("N030101")}}),
                iva("NI41", "0", "Non imp. art. 41 DL 331/93", "Non imp. art. 41", 2, "N3.2", {{"CB_ACC1", si}}),
                iva("NI8C", "0", "Non imp. art. 8 c.1 lett. c", "Non imp. dich. intento", 2, "N3.5", {{"CB_ACC1", si}}),
                iva("AP8C", "0", "Acquisti con dich. d'intento", "Non imp. art. 8/c", 1, "N3.5",
                    {{"CB_ACC1", si}, {"CB_PLAFOND", si}}),
                iva("ES10", "0", "Esente art. 10 DPR 633/72", "Esente art. 10", 2, "N4",
                    {{"CB_ACC2", si}, {"CB_XBOLVIR", si}}),
                iva("M41", "0", "Regime del margine art. 36 DL 41/95", "Regime del margine", 2, "N5",
                    {{"CB_ACC3", si}}),
                iva("RC", "0", "Inversione contabile art. 17", "Reverse charge", 1, "N6.9"),
                iva("RCE", "0", "Inversione contabile edilizia", "Rev. charge edilizia", 1, "N6.3"),
                iva("UE7", "0", "IVA assolta in altro stato UE", "IVA assolta in UE", 2, "N7")},
               servizi, errore) &&
           Inserisci(FM_GESPAG,
                     {{{"ED_PAGAMENTO", "Contanti"}, {"CB_TIPO1", "1"}},
                      {{"ED_PAGAMENTO", "Rimessa diretta vista fattura"}, {"CB_TIPO1", "2"}},
                      {{"ED_PAGAMENTO", "Bonifico bancario 30 gg d.f."},
                       {"CB_TIPO1", "5"},
                       {"AE_INTERVA1", "30"},
                       {"ED_BANCA", banca},
                       {"ED_IBAN", iban},
                       {"ED_SWIFT", "BPMOIT22"}},
                      {{"ED_PAGAMENTO", "Bonifico bancario 30/60 gg f.m."},
                       {"CB_TIPO_SCADE", "1"},
                       {"CB_TIPO1", "5"},
                       {"AE_INTERVA1", "30"},
                       {"AE_PER_IMP1", "50"},
                       {"AE_PER_IVA1", "50"},
                       {"CB_TIPO2", "5"},
                       {"AE_INTERVA2", "60"},
                       {"AE_PER_IMP2", "50"},
                       {"AE_PER_IVA2", "50"},
                       {"ED_BANCA", banca},
                       {"ED_IBAN", iban}},
                      {{"ED_PAGAMENTO", "Ri.Ba. 30/60 gg f.m."},
                       {"CB_TIPO_SCADE", "1"},
                       {"CB_SPESE", "1"},
                       {"CB_TIPO1", "3"},
                       {"AE_INTERVA1", "30"},
                       {"CB_BOLLI1", "1"},
                       {"CB_TIPO2", "3"},
                       {"AE_INTERVA2", "60"},
                       {"CB_BOLLI2", "1"}},
                      {{"ED_PAGAMENTO", "Ri.Ba. 60 gg f.m. (agosto al 10 settembre)"},
                       {"CB_TIPO_SCADE", "1"},
                       {"CB_SPESE", "1"},
                       {"CB_MESESKIP", "8"},
                       {"CB_GIORNOSKIP", "10"},
                       {"CB_TIPO1", "3"},
                       {"AE_INTERVA1", "60"},
                       {"CB_BOLLI1", "1"}}},
                     servizi, errore) &&
           Inserisci(
               FM_GESCAU,
               {con(causale("Fattura", 'F',
                            {{"CB_TIPOCAU", tipo_xml("TD01")},
                             {"AE_CONTA_DC", "1"},
                             {"CB_FATTURATO1", si},
                             {"CB_AGG_MAT", si}}),
                    scarico),
                con(causale("Fattura accompagnatoria", 'A',
                            {{"CB_TIPOCAU", tipo_xml("TD01")}, {"AE_CONTA_DC", "1"}, {"CB_FATTURATO1", si}}),
                    scarico),
                causale("Fattura differita", 'R',
                        {{"CB_TIPOCAU", tipo_xml("TD24")}, {"AE_CONTA_DC", "1"}, {"CB_FATTURATO1", si}}),
                causale("Nota di credito", 'N',
                        {{"CB_TIPOCAU", tipo_xml("TD04")},
                         {"AE_CONTA_DC", "2"},
                         {"CB_FATTURATO1", si},
                         {"CB_SCA_QTA", meno},
                         {"CB_SCA_VALORE", meno},
                         {"CB_GIACENZA", piu}}),
                causale("Fattura proforma", 'L', {{"CB_TIPOCAU", tipo_xml("XXXX")}, {"AE_CONTA_DC", "4"}}),
                con(causale("Ddt di vendita", 'B',
                            {{"CB_CLI_FOR", "1"},
                             {"CB_BOLLA_DAFT", "2"},
                             {"CB_CONTA_BL", "1"},
                             {"CB_MERCI", si},
                             {"ED_TRASPORTO", "Vendita"}}),
                    scarico),
                con(causale("Ddt di carico da fornitore", 'B',
                            {{"CB_CLI_FOR", "2"}, {"CB_BOLLA_DAFT", "4"}, {"CB_CONTA_BL", "2"}}),
                    {{"CB_CAR_QTA", piu}, {"CB_CAR_VALORE", piu}, {"CB_GIACENZA", piu}, {"CB_ROTAZIONE", piu}}),
                con(causale("Carico da fornitore", 'C', {{"CB_CLI_FOR", "2"}, {"CB_ORDINATO", meno}}), carico),
                causale("Reso a fornitore", 'C',
                        {{"CB_CLI_FOR", "2"},
                         {"CB_CAR_QTA", meno},
                         {"CB_CAR_VALORE", meno},
                         {"CB_CAR_QTA_CO", meno},
                         {"CB_GIACENZA", meno}}),
                causale("Reso da cliente", 'S',
                        {{"CB_CLI_FOR", "1"}, {"CB_SCA_QTA", meno}, {"CB_SCA_VALORE", meno}, {"CB_GIACENZA", piu}}),
                causale("Scarico per uso interno", 'S', {{"CB_SCA_QTA", piu}, {"CB_GIACENZA", meno}}),
                causale("Trasf. tra depositi - uscita", 'S', {{"CB_GIACENZA", meno}}),
                causale("Trasf. tra depositi - entrata", 'C', {{"CB_GIACENZA", piu}}),
                causale("Inventario iniziale", 'M',
                        {{"CB_GIACENZAIN", piu}, {"CB_VALOREIN", piu}, {"CB_GIACENZA", piu}}),
                con(causale("Ricevuta fiscale", 'I',
                            {{"CB_CLI_FOR", "1"}, {"AE_CONTA_DC", "3"}, {"CB_FATTURATO1", si}}),
                    scarico),
                con(causale("Vendita al banco", 'V', {{"CY_SCONTRINO", si}}), scarico),
                causale("Reso vendita al banco", 'J',
                        {{"CY_SCONTRINO", si}, {"CB_SCA_QTA", meno}, {"CB_SCA_VALORE", meno}, {"CB_GIACENZA", piu}}),
                causale("Ordine cliente", 'O', {}), causale("Scheda officina", 'T', {}),
                causale("Contratto di vendita", 'Q', {}),
                // The production and filling sheets' movements (TAB_MAG
                // names them).
                causale("Carico da produzione", 'C', carico_prodotto),
                causale("Scarico per produzione", 'S', scarico_componenti),
                causale("Carico da riempimento", 'C', carico_prodotto),
                causale("Scarico per riempimento", 'S', scarico_componenti),
                causale("Scarico imballi da riempimento", 'S', scarico_componenti),
                // The vehicles' stock counted or carried into a new year.
                causale("Inventario iniziale mezzi", 'M',
                        {{"CB_GIACENZAIN", piu}, {"CB_VALOREIN", piu}, {"CB_GIACENZA", piu}, {"CB_SELARTICO", "1"}})},
               servizi, errore) &&
           // The recycling charge of the batteries the drills carry; the
           // transfer of ownership of a used vehicle sold on contract.
           Inserisci(FM_GESARTVAR,
                     {{{"ED_CODICE", "COBAT"},
                       {">ED_CODICE", {}},
                       {"ED_DESC", "Contributo COBAT pile e accumulatori"},
                       {"ED_UNITA_MISU", "PZ"},
                       {"ED_ALIQUOTA", "22"},
                       {"AE_PREZZO", "0,9"}},
                      {{"ED_CODICE", "PASSAGGIO"},
                       {">ED_CODICE", {}},
                       {"ED_DESC", "Passaggio di proprietà"},
                       {"ED_UNITA_MISU", "NR"},
                       {"ED_ALIQUOTA", "22"}},
                      // The environmental contribution of the installers'
                      // invoices, per piece (TAB_MAG.CODICEECO).
                      {{"ED_CODICE", "ECO"},
                       {">ED_CODICE", {}},
                       {"ED_DESC", "Eco contributo RAEE"},
                       {"ED_UNITA_MISU", "PZ"},
                       {"ED_ALIQUOTA", "22"},
                       {"AE_PREZZO", "0,2"}}},
                     servizi, errore) &&
           Inserisci(FM_SEGESTGE,
                     {{{"AE_ANNO", QString::number(anno)},
                       {">AE_ANNO", {}},
                       {"CB_AU_TIPODIC", "1"},
                       {"AE_AU_LIMVERS", "25,82"},
                       {"AE_AU_PERCPRO", "100"}}},
                     servizi, errore);
}

} // namespace

// Takes folders and years as parallel lists: anni[i] is the year kept in anni_cartelle[i]. On
// return the session still points at the last year reached, so a caller needing other folders must
// set them again.
bool Riempi_regole_documenti_demo(const InstallAreas &areas, const std::filesystem::path &company,
                                  const std::vector<std::filesystem::path> &anni_cartelle, const std::vector<int> &anni,
                                  QString *error)
{
    // No window may ask anything here: a question is a failure.
    ui::ScriptedServices servizi;
    // A local text, so that Riempi_anno can write its error freely even when the caller passed a
    // null pointer.
    QString e;
    // Stops at the shorter list, so a folder without a year, or a year without a folder, is passed
    // over.
    for (size_t i = 0; i < anni_cartelle.size() && i < anni.size(); ++i) {
        // Must come before the rows are entered: the windows save into the session's current
        // folders, and without this a year's tables would land in the folder of the one before.
        Imposta_aree_demo(areas, company, anni_cartelle[i]);
        // The same scripted services serve every year of the run.
        if (!Riempi_anno(servizi, anni[i], &e)) {
            // The text is copied only if the caller wants it; the false result tells of the
            // failure in either case.
            if (error)
                *error = e;
            // Later years aren't tried, and the years before this one stay filled.
            return false;
        }
    }
    // Also reached when either list is empty, with nothing entered.
    return true;
}

} // namespace vorn::demo
