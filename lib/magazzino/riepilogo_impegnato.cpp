/*
 * Gathers the rows that explain one article's or vehicle's quantity and adds them up while walking
 * the tables. Calcola_impegnato_ordinato normalises the code, opens the tables it needs through
 * apri, then follows an index over the keys of that code and turns the lines that count into rows
 * of ready text. Campaigns have a branch of their own that returns early; orders and job sheets
 * share the second part, with its customer table and its sum. The tables belong to a vector local
 * to the call, so the rows hold text only and stay valid after it.
 */
#include "lib/magazzino/riepilogo_impegnato.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"

#include <memory>

namespace vorn {

namespace {

// Stands in for the name when the account cannot be found, so the row still appears and its
// quantity still counts.
const QString kInesistente = QStringLiteral("** Inesistente **");

QString quantita(double q)
{
    return Formatta_picture(q, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
}

// Name of the customer or supplier (the table on order 1).
QString nomeContoImpegnato(Tabella *conti, int mmcc, int ssss)
{
    // The key is two blank-padded fields of four, so 12 and 345 give "  12 345". Both numbers are
    // compared again after the Seek, so a record that is not exactly this account is never taken
    // for it.
    if (!conti || mmcc <= 0 || ssss <= 0 || !conti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ||
        conti->GetInteger("MMCC") != mmcc || conti->GetInteger("SSSS") != ssss)
        return kInesistente;
    return conti->GetTrimString("RAG_SOC");
}

Riga_impegnato totale(double q)
{
    Riga_impegnato r;
    r.nome = QStringLiteral("Totale");
    r.quantita = quantita(q);
    r.tipo = 2;
    return r;
}

Riga_impegnato titolo(const char *testo)
{
    Riga_impegnato r;
    r.nome = QString::fromLatin1(testo);
    r.tipo = 1;
    return r;
}

// Creates one table per name and opens them together. The order of nomi is the order of tabelle,
// and the caller picks tables by that position. The objects are held by pointer, so the addresses
// collected in p stay good while the vector grows.
bool apri(std::vector<std::unique_ptr<Tabella>> &tabelle, const QStringList &nomi)
{
    std::vector<Tabella *> p;
    for (const QString &n : nomi) {
        tabelle.push_back(std::make_unique<Tabella>(n));
        p.push_back(tabelle.back().get());
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    try {
        return Apri_archivi(false, p, {}, catalogo, true);
    } catch (const TableError &e) {
        // These kinds mean a table is absent, busy or unreadable; they only give false, which the
        // caller passes on through aperte. Other kinds are shown here first.
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                   TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
            Mostra_errore_tabella(e);
        return false;
    }
}

} // namespace

double Calcola_impegnato_ordinato(const QString &articolo, const QString &tipo, const QString &data, int genere,
                                  std::vector<Riga_impegnato> &righe, bool &aperte)
{
    righe.clear();
    aperte = false;
    const QString codice = articolo.trimmed().toUpper();
    const QString t = tipo.trimmed().toUpper();
    if (codice.isEmpty() || (t != u"A" && t != u"M"))
        return 0;
    // The index keys hold the article in exactly 20 characters, so the search key is padded to
    // that width; codice stays unpadded for comparing with trimmed fields.
    const QString chiave20 = codice.leftJustified(20, u' ', true);

    std::vector<std::unique_ptr<Tabella>> tab;
    if (genere >= RIEPILOGO_CAMPAGNE) {
        if (!apri(tab, {QStringLiteral("CAMPADET"), QStringLiteral("CLIENTI")}))
            return 0;
        // Set before the date is checked: an invalid date gives no rows but still reports the
        // tables as opened.
        aperte = true;
        Tabella &campadet = *tab[0];
        Tabella *clienti = tab[1].get();
        clienti->SetOrder(1);
        const QString giorno = Controllo_data(data, false, true) ? Data_in_aaaammgg(data) : QString();
        if (giorno.isEmpty())
            return 0;
        campadet.SetOrder(2);
        // The soft seek lets the search stop at the next key when none equals article plus day. It
        // is switched off again at once, before the walk.
        campadet.SetSoftSeek(true);
        campadet.Seek(chiave20 + giorno);
        campadet.SetSoftSeek(false);
        double somma = 0;
        for (; !campadet.Eof() && campadet.GetTrimString("ARTICOLO").toUpper() == codice; campadet.Skip()) {
            // Dates written as yyyyMMdd sort as text in calendar order. For the day 20240315, a
            // campaign from 20240301 to 20240331 is kept and one starting 20240401 is skipped. A
            // missing start date gives an empty text, which counts as already begun.
            const QString ini = campadet.GetDate("DATAINI").toString(QStringLiteral("yyyyMMdd"));
            const QString fin = campadet.GetDate("DATAFIN").toString(QStringLiteral("yyyyMMdd"));
            if (fin < giorno)
                break;
            if (ini > giorno || campadet.GetDouble("QTA") <= 0)
                continue;
            // The title waits for the first row that counts, so a search without running campaigns
            // leaves righe empty.
            if (righe.empty())
                righe.push_back(titolo(" *** CAMPAGNE ***"));
            const double q = campadet.GetDouble("QTA");
            somma = Arrotonda(3, somma + q);
            Riga_impegnato r;
            r.nome = nomeContoImpegnato(clienti, campadet.GetInteger("MMCC"), campadet.GetInteger("SSSS"));
            r.numero = QString::number(campadet.GetLong("NUMERO"));
            r.quantita = quantita(q);
            r.note = campadet.GetDateString("DATAINI") + QStringLiteral(" - ") + campadet.GetDateString("DATAFIN");
            righe.push_back(r);
        }
        if (somma > 0)
            righe.push_back(totale(somma));
        return 0;
    }

    // Values below RIEPILOGO_CAMPAGNE other than RIEPILOGO_ORDINATO are treated as committed
    // quantity.
    const bool fornitori = genere == RIEPILOGO_ORDINATO;
    // The first three names fill the same roles on both sides: headers, lines, accounts. The two
    // job-sheet tables are added for customers only, so positions 3 and 4 of tab exist only when
    // fornitori is false.
    QStringList nomi =
        fornitori ? QStringList{"ORDFOR", "ORDMOVF", "FORNITOR"} : QStringList{"ORDCLI", "ORDMOVC", "CLIENTI"};
    if (!fornitori)
        nomi << QStringLiteral("OFFICINA") << QStringLiteral("OFFMOV");
    if (!apri(tab, nomi))
        return 0;
    aperte = true;
    Tabella &testate = *tab[0];
    Tabella &righeOrdini = *tab[1];
    Tabella *conti = tab[2].get();
    conti->SetOrder(1);

    double ordini = 0;
    bool primaRiga = true;
    righeOrdini.SetOrder(2);
    righeOrdini.SetSoftSeek(true);
    righeOrdini.Seek(t + chiave20);
    righeOrdini.SetSoftSeek(false);
    for (; !righeOrdini.Eof() && righeOrdini.GetTrimString("TIPO").toUpper() == t &&
           righeOrdini.GetTrimString("ARTICOLO").toUpper() == codice;
         righeOrdini.Skip()) {
        // What is still to be delivered: 10 ordered and 4 delivered leave 6. Lines delivered in
        // full or beyond are skipped.
        const double aperta = righeOrdini.GetDouble("QTAORD") - righeOrdini.GetDouble("QTACONS");
        if (aperta <= 0)
            continue;
        const QString data_ordine = righeOrdini.GetDateString("DATA");
        const int numero = righeOrdini.GetLong("NUMERO");
        QString nota_testata, consegna_testata;
        // A line whose header is not found is still listed and counted; only its header note and
        // delivery date stay empty.
        if (Trova_ordine(numero, data_ordine, fornitori ? QStringLiteral("F") : QStringLiteral("C"), &testate, false,
                         true) > 0) {
            nota_testata = testate.GetTrimString("NOTE");
            consegna_testata = testate.IsBlank("DATACON") ? QString() : testate.GetDateString("DATACON");
        }
        Riga_impegnato r;
        // A supplier line may carry its own note and delivery date, which win over those of the
        // header. A customer line takes both from the header.
        if (fornitori) {
            r.note = righeOrdini.GetTrimString("NOTE");
            if (r.note.isEmpty())
                r.note = nota_testata;
            r.consegna =
                righeOrdini.GetDate("CONSEGNA").isValid() ? righeOrdini.GetDateString("CONSEGNA") : consegna_testata;
        } else {
            r.note = nota_testata;
            r.consegna = consegna_testata;
        }
        r.nome = nomeContoImpegnato(conti, righeOrdini.GetInteger("MMCC"), righeOrdini.GetInteger("SSSS"));
        r.numero = QString::number(numero);
        r.data = data_ordine;
        r.quantita = quantita(aperta);
        if (primaRiga)
            righe.push_back(titolo(" *** ORDINI ***"));
        primaRiga = false;
        righe.push_back(r);
        // Rounding at every step keeps binary noise from building up: 0.1 + 0.2 becomes 0.3 again.
        ordini = Arrotonda(3, ordini + aperta);
    }
    if (ordini > 0)
        righe.push_back(totale(ordini));

    double schede = 0;
    // Job sheets add to the committed quantity of articles only, never to that of vehicles or to
    // ordered quantities.
    if (!fornitori && t == u"A") {
        Tabella &officina = *tab[3];
        Tabella &offmov = *tab[4];
        const QString chiave = QStringLiteral("A") + chiave20;
        offmov.SetOrder(2);
        // With equal lower and upper bounds the scope confines GoTop and Skip to this article, so
        // the loop needs no test of the code.
        offmov.SetScope(chiave, chiave);
        bool primo = true;
        for (offmov.GoTop(); !offmov.Eof(); offmov.Skip()) {
            const double q = offmov.GetDouble("QTA");
            if (q <= 0)
                continue;
            // The lookup goes through officina, whose state and account are read below. A line
            // without its sheet is skipped, unlike an order line without its header.
            if (Trova_scheda_officina(offmov.GetLong("NUMERO"), 0, 1, {}, false, &officina) <= 0)
                continue;
            const QString stato = officina.GetTrimString("STATO").toUpper();
            // Sheets in state F or S no longer commit stock, so their lines are neither listed nor
            // summed.
            if (stato == u"F" || stato == u"S")
                continue;
            if (primo)
                righe.push_back(titolo(" *** SCHEDE OFFICINA ***"));
            primo = false;
            schede = Arrotonda(3, schede + q);
            Riga_impegnato r;
            r.nome = nomeContoImpegnato(conti, officina.GetInteger("MMCC"), officina.GetInteger("SSSS"));
            r.numero = QString::number(offmov.GetLong("NUMERO"));
            r.data = offmov.GetDateString("DATA");
            r.quantita = Decimale_o_vuoto(q);
            righe.push_back(r);
        }
        offmov.ClearScope();
        if (schede > 0)
            righe.push_back(totale(schede));
    }
    return Arrotonda(3, ordini + schede);
}

} // namespace vorn
