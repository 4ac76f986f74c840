/*
 * Builds the rows of an article's price window and hands the chosen one back as numbers.
 * Righe_listini gathers them in order: the lists 1 to 30, the current price without VAT, the
 * customer's last prices, then the costs. Apri_lista_listini shows them through a hook and lets
 * Valori_riga_listino turn the chosen row's texts back into values, so what is taken is what was
 * displayed, rounding included. The caller's tables are shared and moved about; only the article
 * table gets its order and record back.
 */
#include "lib/documenti/base/listini_articolo.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/ganci.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QCoreApplication>

#include <array>
#include <cstdio>
#include <filesystem>

namespace vorn {

namespace {

// Also sets the precision of what comes back, because the chosen row is read from its text: 4
// decimals for prices, 2 for percentages.
const QString kPicturePrezzo = QStringLiteral("@ZE 999.999.999,9999");
const QString kPicturePercentuale = QStringLiteral("@ZE 999,99");
const QString kScorporato = QStringLiteral("Scorporato da IVA");
// Lifts a VAT removal that lands just under a fourth decimal to it.
constexpr double kCorrezioneScorporo = 0.000049;

QString prezzoTesto(double x)
{
    return Formatta_picture(x, {.picture = kPicturePrezzo, .decimali = 4, .strip = true});
}

QString percentualeTesto(double x)
{
    return Formatta_picture(x, {.picture = kPicturePercentuale, .decimali = 2, .strip = true});
}

// Index keys have a fixed width, so the text is padded with blanks and also cut at n.
QString chiave(const QString &s, int n)
{
    return s.trimmed().toUpper().leftJustified(n, u' ', true);
}

std::string campoListino(const char *formato, int n)
{
    char b[16];
    std::snprintf(b, sizeof b, formato, n);
    return b;
}

// The error_code overload makes an unreachable folder count as a missing file instead of throwing.
bool esisteInListini(const QString &cartella, const QString &file)
{
    std::error_code ec;
    return std::filesystem::exists(resolvePath(cartella.toStdString() + "/" + file.toStdString()), ec);
}

// The result has 2 decimals whatever the price had: 8.1967 at 22 adds 1.80 and gives 10.00.
double conIva(double x, double aliquota)
{
    return Arrotonda(2, x + Calcola_percentuale(2, x, aliquota));
}

// Puts back the order and record a table had. The order is the caller's,
// as it was before the window set order 1: a caller that seeks in its own
// order afterwards would otherwise seek its key in another index.
class Posizione_articoli
{
public:
    // Records the order on construction, so the object must exist before the table's order is
    // changed.
    explicit Posizione_articoli(Tabella &t) : m_t(t), m_ordine(t.IndexOrd()) {}
    ~Posizione_articoli()
    {
        // An exception leaving a destructor would end the program, so table errors stop here; a
        // lock is passed over without a message.
        try {
            m_t.SetOrder(m_ordine);
            if (m_rec)
                m_t.Go(m_rec);
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked}))
                Mostra_errore_tabella(e);
        }
    }
    Posizione_articoli(const Posizione_articoli &) = delete;
    Posizione_articoli &operator=(const Posizione_articoli &) = delete;
    // Stays 0 until the article has been found; then only the order is put back.
    uint32_t m_rec = 0;

private:
    Tabella &m_t;
    int m_ordine;
};

// The prices and list discounts of lists 1 to 30 of an article (the record
// ARTICOLI is on) and its price-list row.
struct Prezzi_articolo
{
    // Indexed by the list number itself, so element 0 is unused. A value in fascia is a number
    // that picks one of the agent's PROVnn fields.
    std::array<double, 31> prezzo{}, sconto{}, provvigione{}, fascia{};
    double costo_ultimo = 0;
};

void leggiListini(Tabella &t, int primo, int ultimo, Prezzi_articolo &p)
{
    for (int n = primo; n <= ultimo; ++n) {
        p.prezzo[size_t(n)] = t.GetDouble(campoListino("PREZZO_%d", n));
        p.sconto[size_t(n)] = t.GetDouble(campoListino("SCONTOL_%d", n));
        p.provvigione[size_t(n)] = t.GetDouble(campoListino("PROV_%d", n));
        p.fascia[size_t(n)] = t.GetDouble(campoListino("FASCIA%d", n));
    }
}

// Lists 1 to 7 are fields of the article, 8 to 30 come from the row of listini with its code and
// stay 0 without one. Both tables must be ready: articoli on the record, listini in its order 1.
Prezzi_articolo leggiPrezzi(Tabella &articoli, Tabella &listini)
{
    Prezzi_articolo p;
    leggiListini(articoli, 1, 7, p);
    p.costo_ultimo = articoli.GetDouble("COSTO_ULT");
    // The code is compared again after the seek because the key is cut at 20 characters.
    const QString codice = articoli.GetTrimString("CODICE").toUpper();
    if (!codice.isEmpty() && listini.IsOpen() && listini.Seek(chiave(codice, 20)) &&
        listini.GetTrimString("CODICE").toUpper() == codice)
        leggiListini(listini, 8, 30, p);
    return p;
}

struct Ultimo_prezzo
{
    QString data;   // dd.mm.yyyy, empty for a free slot
    QString chiave; // yyyymmdd, empty for a free slot
    double prezzo = 0, sconto1 = 0, sconto2 = 0, sconto_listino = 0;
};

// Sale kinds whose lines are prices paid: invoices, debit notes, down-payment
// and self-billing invoices.
bool causaleDiVendita(Tabella &causali, uint32_t record)
{
    // The causal number of a line is used directly as a record number, so it is checked against
    // the table's size before the move.
    if (record == 0 || record > causali.RecCount())
        return false;
    causali.Go(record);
    if (causali.Eof())
        return false;
    const QString tipo = causali.GetTrimString("TIPO").toUpper();
    // The length test is needed because contains is true for an empty text and would also accept a
    // run of letters such as "AR".
    return tipo.size() == 1 && QStringLiteral("FARDHK").contains(tipo);
}

// One year's pass over FATMOV through its customer index: the customer's
// invoice lines of the article, placed among the five most recent. Returns
// the lines placed.
int leggiUltimiPrezzi(std::unique_ptr<Tabella> &fatmov, const QString &cartella, const Parametri_listini &p,
                      const QString &articolo, double aliquota, std::array<Ultimo_prezzo, 5> &slot)
{
    if (cartella.trimmed().isEmpty() || !esisteInListini(cartella, QStringLiteral("FATMOV.DBF")) ||
        !esisteInListini(cartella, QStringLiteral("FATMOVCL.NTX")))
        return 0;
    // The second year reuses the table object made for the first, which only has to be closed
    // before it opens another folder's files.
    if (fatmov)
        fatmov->Close();
    else if (!Crea_tabella_dinamica(fatmov, QStringLiteral("FATMOV")))
        return 0;
    if (!Apri_file_tabella(*fatmov, false, QStringLiteral("FATMOV.DBF"), QStringLiteral("FATMOVCL.NTX"), cartella,
                           true))
        return 0;
    int presi = 0;
    try {
        fatmov->SetOrder(1);
        // With a soft seek a key that is not there leaves the table on the next one, so the loop
        // itself must check that the first line belongs to the customer and article.
        fatmov->SetSoftSeek(true);
        fatmov->Seek(Numero_con_spazi(p.mmcc, 4) + Numero_con_spazi(p.ssss, 4) + QStringLiteral("A") +
                     chiave(articolo, 20));
        fatmov->SetSoftSeek(false);
        for (; !fatmov->Eof(); fatmov->Skip(1)) {
            // The index keeps equal customer and article together, so the first line that differs
            // ends the pass.
            if (fatmov->GetInteger("MMCC") != p.mmcc || fatmov->GetInteger("SSSS") != p.ssss ||
                fatmov->GetTrimString("TIPO") != u"A" || fatmov->GetTrimString("ARTICOLO").toUpper() != articolo)
                break;
            // Lets the window repaint during a long pass; user input is held back so that no key
            // or click can act on the tables halfway through.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            if (!causaleDiVendita(*p.causali, uint32_t(std::max(0, fatmov->GetInteger("CODCAUSA")))))
                continue;
            const QDate data = fatmov->GetDate("DATA");
            const QString chiave_data = data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString();
            // The slots run from the oldest at 0 to the newest at 4, and free ones have an empty
            // key, lower than any date. With 10 and 20 January in slots 3 and 4, a line of the
            // 15th stops at slot 3. The comparison is strict, so a line goes below those of the
            // same day already placed, and a line without a valid date finds no slot.
            int i = 4;
            while (i >= 0 && !(slot[size_t(i)].chiave < chiave_data))
                --i;
            if (i < 0)
                continue;
            // Moves the older entries down by one and drops slot 0; in the example 10 January
            // passes to slot 2 and slot 3 is free for the 15th.
            for (int j = 0; j < i; ++j)
                slot[size_t(j)] = slot[size_t(j + 1)];
            Ultimo_prezzo &u = slot[size_t(i)];
            u.chiave = chiave_data;
            u.data = fatmov->GetDateString("DATA");
            u.prezzo = fatmov->GetDouble("PREZZO");
            // The rate is the one of the article today, not that of the VAT code on the old line.
            if (p.prezzi_ivati && aliquota > 0)
                u.prezzo = conIva(u.prezzo, aliquota);
            u.sconto1 = fatmov->GetDouble("SCONTO1");
            u.sconto2 = fatmov->GetDouble("SCONTO2");
            u.sconto_listino = fatmov->GetDouble("SCONTOLIST");
            ++presi;
        }
    } catch (const TableError &e) {
        // A damaged file or index ends this year's pass with what was read.
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
    }
    // Repeated here because an error in the seek jumps over the reset above.
    fatmov->SetSoftSeek(false);
    return presi;
}

// A code that is blank, unknown or at zero rate leaves the price as it is, under the same label.
Riga_listino rigaScorporata(Tabella &iva, const QString &codice_iva, double prezzo)
{
    const double aliquota = Aliquota_iva(iva, codice_iva);
    if (aliquota > 0)
        prezzo = Scorporo_iva(4, prezzo, aliquota, kCorrezioneScorporo);
    Riga_listino r;
    r.listino = kScorporato;
    r.prezzo = prezzoTesto(prezzo);
    return r;
}

void righeArticolo(Parametri_listini &p, std::vector<Riga_listino> &righe)
{
    Tabella &articoli = *p.articoli;
    Tabella &listini = *p.listini;
    Tabella &classi = *p.classi;
    if (p.causali)
        p.causali->Refresh();
    const bool con_agente = p.agenti && p.agenti->IsOpen() && p.record_agente > 0;
    if (p.agenti && p.agenti->IsOpen()) {
        p.agenti->Refresh();
        if (p.record_agente > 0)
            p.agenti->Go(p.record_agente);
    }
    p.iva->Refresh();
    classi.Refresh();
    classi.SetOrder(1);
    listini.Refresh();
    listini.SetOrder(1);
    // Comes before the order is changed below, and covers the early return as well as an
    // exception.
    Posizione_articoli posizione(articoli);
    articoli.Refresh();
    articoli.SetOrder(1);
    articoli.Go(p.record_articolo);
    if (articoli.Eof())
        return;
    posizione.m_rec = p.record_articolo;

    const QString codice = articoli.GetTrimString("CODICE").toUpper();
    const QString classe = articoli.GetTrimString("CLASCONTI").toUpper();
    const QString stampa = articoli.GetTrimString("CODICESTAM").toUpper();
    const QString codice_iva = articoli.GetTrimString("ALIQUOTA").toUpper();
    // Relies on Righe_listini having put magazzino on its first record.
    const bool scorporo = p.magazzino->GetTrimString("SCORPORO").toUpper() == u"S";
    // Looked up only when some price needs it. The value can be -1 for an unknown code, which is
    // why the uses below test for above 0.
    const double aliquota = (scorporo || p.prezzi_ivati) ? Aliquota_iva(*p.iva, codice_iva) : 0;

    // A successful seek leaves classi on the class, and the loop over the lists reads its
    // discounts from there.
    const bool classe_attiva =
        !classe.isEmpty() && classi.Seek(chiave(classe, 5)) && classi.GetTrimString("ATTIVA").toUpper() != u"N";

    // The article's own values, then the master article's prices if any.
    articoli.Go(p.record_articolo);
    // Kept apart from the master's figures: commissions and tiers are the article's own even when
    // the prices come from the master.
    const Prezzi_articolo propri = leggiPrezzi(articoli, listini);
    const double prezzo1 = articoli.GetDouble("PREZZO_1");
    const double sconto_1 = articoli.GetDouble("SCONTO_1"), sconto_2 = articoli.GetDouble("SCONTO_2");
    const double provv_articolo = articoli.GetDouble("PROVVI_AGE");
    const double costi[4] = {articoli.GetDouble("COSTO_ULT"), articoli.GetDouble("COS_MED_PO"),
                             articoli.GetDouble("COSTO_OLD"), articoli.GetDouble("COSTO_ORD")};
    Prezzi_articolo prezzi = propri;
    if (!stampa.isEmpty()) {
        // Found as a typed code is: "+" for a supplier's code, the other keys.
        Articolo_cercato maestro{.testo = stampa, .articoli = &articoli};
        // The search leaves articoli on the master, which leggiPrezzi then reads. If nothing is
        // found the article's own prices remain.
        if (Trova_articolo(maestro) > 0)
            prezzi = leggiPrezzi(articoli, listini);
        articoli.SetOrder(1);
    }
    articoli.Go(p.record_articolo);

    double acquisto_classe = 0;
    if (classe_attiva)
        acquisto_classe = Sconto_equivalente(classi.GetDouble("SCONTOA_1"), classi.GetDouble("SCONTOA_2"),
                                             classi.GetDouble("SCONTOA_3"), classi.GetDouble("SCONTOA_4"),
                                             classi.GetDouble("SCONTOA_5"), classi.GetDouble("SCONTOA_6"));
    const QString codice_riga = p.codice_riga.trimmed().toUpper();

    for (int n = 1; n <= 30; ++n) {
        const size_t i = size_t(n);
        double prezzo = prezzi.prezzo[i];
        const double costo = prezzi.costo_ultimo;
        double d1, d2, d3, acquisto;
        // An active class supplies all three discounts of the list and replaces those of the
        // article. A list without a price then falls back to the article's own PREZZO_1, so when
        // that is set all 30 lists give a row.
        if (classe_attiva) {
            d1 = classi.GetDouble(campoListino("SCL_%02d_1", n));
            d2 = classi.GetDouble(campoListino("SCL_%02d_2", n));
            d3 = classi.GetDouble(campoListino("SCL_%02d_3", n));
            acquisto = acquisto_classe;
            if (prezzo == 0)
                prezzo = prezzo1;
        } else {
            d1 = sconto_1;
            d2 = sconto_2;
            d3 = prezzi.sconto[i];
            acquisto = 0;
        }

        double provvigione = 0;
        // An article commission above 99.98 switches the commission off on every list, whatever
        // the tiers say.
        if (provv_articolo <= 99.98) {
            // The tier comes first, then the list's own percentage, then the article's. Tier 3
            // reads PROV03 of the agent, and a 0 found there stands: the other two are not tried.
            const int fascia = int(propri.fascia[i]);
            if (fascia > 0 && con_agente)
                provvigione = p.agenti->GetDouble(campoListino("PROV%02d", fascia));
            else if (propri.provvigione[i] > 0)
                provvigione = propri.provvigione[i];
            else if (provv_articolo > 0)
                provvigione = provv_articolo;
        }
        if (provvigione > 0 && codice_riga == u"IND")
            provvigione /= 2;
        else if (provvigione > 0 && codice_riga == u"ANN")
            provvigione = 0;

        if (prezzo == 0)
            continue;
        // The order matters: VAT is taken off first, the surcharge is applied to the net, and the
        // comparison with the cost follows before any VAT is added, so that both sides are net.
        if (aliquota > 0 && scorporo)
            prezzo = Scorporo_iva(4, prezzo, aliquota, kCorrezioneScorporo);
        if (p.maggiorazione > 0)
            prezzo = Applica_percentuali(QStringLiteral("+"), 2, prezzo, p.maggiorazione, 0, 0);
        const double medio = Sconto_equivalente(d1, d2, d3);
        // Without costs even the class's purchase discount is hidden, since it would reveal them.
        // Otherwise it is shown, and only when it is 0 is a percentage derived from the last cost,
        // measured on the larger value: cost 60 on price 80 gives 25, cost 100 on price 80 gives
        // -20.
        if (!p.costi)
            acquisto = 0;
        else if (acquisto == 0 && costo > 0) {
            if (costo < prezzo)
                acquisto = Arrotonda(2, 100 - costo / prezzo * 100);
            else if (costo > prezzo)
                acquisto = -Arrotonda(2, 100 - prezzo / costo * 100);
        }
        if (p.prezzi_ivati && aliquota > 0)
            prezzo = conIva(prezzo, aliquota);

        Riga_listino r;
        r.listino = QString::number(n);
        r.prezzo = prezzoTesto(prezzo);
        r.sconto1 = percentualeTesto(d1);
        r.sconto2 = percentualeTesto(d2);
        r.sconto3 = percentualeTesto(d3);
        r.sconto_medio = percentualeTesto(medio);
        r.sconto_acquisti = percentualeTesto(acquisto);
        r.provvigione = percentualeTesto(provvigione);
        // Marks the rows whose commission Valori_riga_listino may take over.
        r.listino_articolo = true;
        righe.push_back(std::move(r));
    }

    // Uses the VAT code of the document line, which may differ from the article's.
    if (p.prezzo_corrente != 0 && !p.prezzi_ivati)
        righe.push_back(rigaScorporata(*p.iva, p.iva_riga, p.prezzo_corrente));

    if (p.mmcc > 0 && p.ssss > 0 && p.causali && p.causali->IsOpen()) {
        std::array<Ultimo_prezzo, 5> slot;
        std::unique_ptr<Tabella> fatmov;
        int presi =
            leggiUltimiPrezzi(fatmov, Cerca_cartella_file(QStringLiteral("FATMOV.DBF")), p, codice, aliquota, slot);
        // The count includes lines later pushed out, but from 5 up all the slots are filled. Below
        // that the year before is merged into the same slots, where older dates settle under the
        // newer ones.
        if (presi < 5) {
            QString precedente;
            Area_anno(Sessione_corrente().Anno_lavoro - 1, precedente, nullptr, false);
            leggiUltimiPrezzi(fatmov, precedente, p, codice, aliquota, slot);
        }
        if (fatmov)
            fatmov->Close();
        for (const Ultimo_prezzo &u : slot) {
            // Skips free slots and also lines sold at price 0; these did take a slot, so fewer
            // than five rows can appear.
            if (u.prezzo == 0)
                continue;
            Riga_listino r;
            r.listino = QStringLiteral("Prezzo al ") + u.data;
            r.prezzo = prezzoTesto(u.prezzo);
            r.sconto1 = percentualeTesto(u.sconto1);
            r.sconto2 = percentualeTesto(u.sconto2);
            r.sconto3 = percentualeTesto(u.sconto_listino);
            righe.push_back(std::move(r));
        }
    }

    if (p.costi) {
        const QString etichette[4] = {QStringLiteral("Costo Ultimo"), QStringLiteral("Costo Medio"),
                                      QStringLiteral("Costo Precedente"), QStringLiteral("Costo Ordinato")};
        for (int c = 0; c < 4; ++c) {
            if (costi[c] == 0)
                continue;
            Riga_listino r;
            r.listino = etichette[c];
            r.prezzo = prezzoTesto(p.prezzi_ivati && aliquota > 0 ? conIva(costi[c], aliquota) : costi[c]);
            righe.push_back(std::move(r));
        }
    }
}

// The dots are thousands separators and must go before the conversion: "1.234,5" is passed on as
// "1234,5". An empty cell, the display of zero, gives 0.
double numeroCella(const QString &testo)
{
    QString t = testo.trimmed();
    t.remove(u'.');
    return t.isEmpty() ? 0 : Stringa_in_numero(t);
}

} // namespace

// The agents and causali tables are optional, the five tested here are not: without one of them
// the list is empty. Table errors pass through to the caller.
std::vector<Riga_listino> Righe_listini(Parametri_listini &p)
{
    std::vector<Riga_listino> righe;
    if (!p.articoli || !p.listini || !p.classi || !p.magazzino || !p.iva)
        return righe;
    p.magazzino->Refresh();
    p.magazzino->GoTop();
    // A ".2" line is offered just one row, its own price without VAT.
    if (p.tipo_riga.trimmed() == u".2" && !p.prezzi_ivati) {
        righe.push_back(rigaScorporata(*p.iva, p.iva_riga, p.prezzo_corrente));
        return righe;
    }
    righeArticolo(p, righe);
    return righe;
}

void Valori_riga_listino(const Riga_listino &riga, Parametri_listini &p)
{
    p.prezzo = numeroCella(riga.prezzo);
    p.sconto1 = numeroCella(riga.sconto1);
    p.sconto2 = numeroCella(riga.sconto2);
    p.sconto_listino = numeroCella(riga.sconto3);
    // -1 tells the caller that the row has no commission to offer, as with past prices and costs,
    // while 0 is a real commission of zero.
    p.provvigione = riga.listino_articolo ? numeroCella(riga.provvigione) : -1;
}

// p receives values only when a row is chosen. An empty list, a table error, no hook or an index
// out of range all give false.
bool Apri_lista_listini(Parametri_listini &p)
{
    std::vector<Riga_listino> righe;
    {
        // Lives only in this block, so it is gone before the list waits for the user.
        Clessidra cursore;
        try {
            righe = Righe_listini(p);
        } catch (const TableError &e) {
            if (p.articoli)
                Errore_tabella(*p.articoli, e);
            return false;
        }
    }
    if (righe.empty())
        return false;
    const auto &gancio = Ganci_lib().liste.listini;
    const int scelta = gancio ? gancio(righe) : -1;
    if (scelta < 0 || size_t(scelta) >= righe.size())
        return false;
    Valori_riga_listino(righe[size_t(scelta)], p);
    return true;
}

} // namespace vorn
