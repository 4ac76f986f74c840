/*
 * Rebuilds the figures of the selected invoices from their lines and payment terms and reports
 * where the stored records disagree. Verifica_fatture walks FATTURE by date; for a document it
 * checks the codes in the header, gathers the lines in a Riepilogo_verifica, adds eco
 * contribution, bank charges and stamps in that order, and compares the totals. The instalments
 * from Ripartizione are then held against the EFFETTI and MATURATO rows. The documents met are
 * also collected for Verifica_numerazioni, which runs last. Findings leave through the anomalia
 * callback, and the tables' orders and positions are moved along the way.
 */
#include "lib/ripristini/verifica_fatture.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche_documenti.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace vorn {

namespace {

const QString kFormato_data = QStringLiteral("dd.MM.yyyy");

// The size test is needed because contains accepts an empty text and longer runs of letters:
// without it a blank type, or "FA" in "FARDHL", would match.
bool In(const QString &valore, const char *elenco)
{
    return valore.size() == 1 && QString::fromLatin1(elenco).contains(valore);
}

// Amounts compared to the cent.
bool Diversi(double a, double b)
{
    // Rounding to whole cents hides floating-point residue: 10.004 and 10.00 both give 1000 and
    // are equal, 10.006 gives 1001 and differs.
    return std::llround(a * 100) != std::llround(b * 100);
}

// Year first, so that texts sort as dates do: 3 February 2025 is "20250203". An invalid date gives
// eight blanks, which keeps the width of the keys built from it.
QString Dtos(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        ");
}

std::string Campo(const char *nome, int n)
{
    return nome + std::to_string(n);
}

// A record of a table whose code is its record number: live and in range.
bool Record_presente(Tabella &t, int codice)
{
    // The sign is tested before the cast, since a negative code would become a huge unsigned
    // number. On success the table is left on the record, and callers read its fields straight
    // away.
    if (codice <= 0 || uint32_t(codice) > t.RecCount())
        return false;
    t.Go(uint32_t(codice));
    return !t.Eof() && !t.IsDeleted();
}

// The amounts of one VAT code. The taxable amount is merce less sconti plus fissi; iva_om and
// iva_im hold VAT whose base is not part of it.
struct Gruppo_iva
{
    QString codice;
    double aliquota = 0;
    double merce = 0, sconti = 0, fissi = 0, imponibile = 0, iva = 0, iva_om = 0, iva_im = 0;
};

// The document's VAT summary as the check rebuilds it.
class Riepilogo_verifica
{
public:
    // An empty exemption leaves the codes as they are; the check also makes such objects just to
    // look codes up with Trova.
    Riepilogo_verifica(Tabella &tab_iva, const QString &esenzione) : m_tab_iva(tab_iva), m_esenzione(esenzione) {}

    // 0 added; -2 code unknown; -1 a seventh code.
    int Aggiungi(const QString &codice_riga, bool fisso, double memorizzato, double ricalcolato, const QString &um)
    {
        // Padded and cut to 4 characters in upper case, the form in which groups and looked-up
        // codes are compared.
        QString codice = codice_riga.leftJustified(4, u' ', true).toUpper();
        double aliquota = 0;
        if (!Trova(codice, aliquota))
            return -2;
        // The customer's exemption code replaces a code that has a rate; a code already at rate 0
        // keeps its own group. The second lookup also overwrites aliquota with the exemption's
        // rate.
        if (aliquota != 0 && !m_esenzione.trimmed().isEmpty()) {
            codice = m_esenzione.leftJustified(4, u' ', true).toUpper();
            if (!Trova(codice, aliquota))
                return -2;
        }
        Gruppo_iva *g = nullptr;
        for (int i = 0; i < m_usati; ++i)
            if (m_gruppi[i].codice == codice)
                g = &m_gruppi[i];
        if (!g) {
            // m_gruppi has six places, so a seventh code is refused before anything is stored and
            // the summary stays as it was.
            if (m_usati == 6)
                return -1;
            g = &m_gruppi[m_usati++];
            g->codice = codice;
            g->aliquota = aliquota;
        }
        const QString u = um.leftJustified(2, u' ', true).toUpper();
        // These units add VAT but no taxable amount: 100 at 22% adds 22 to iva_om or iva_im and
        // nothing to merce or fissi.
        if (u == u"OM" || u == u"IM") {
            if (aliquota != 0) {
                double &v = u == u"OM" ? g->iva_om : g->iva_im;
                v = Arrotonda(2, v + Calcola_percentuale(2, ricalcolato, aliquota));
            }
        } else if (!fisso) {
            // The stored amount goes to merce and its distance from the recomputed one to sconti.
            // Stored 100 and recomputed 90 give merce 100 and sconti 10; with fissi at 5 the
            // taxable amount is 95 and the VAT at 22% is 20.90.
            g->merce = Arrotonda(2, g->merce + memorizzato);
            g->sconti = Arrotonda(2, g->sconti + (memorizzato - ricalcolato));
        } else if (u != u"++") {
            g->fissi = Arrotonda(2, g->fissi + memorizzato);
        }
        g->imponibile = Arrotonda(2, g->merce - g->sconti + g->fissi);
        // VAT is taken on the group's sum, not added up line by line: two lines of 0.03 at 22%
        // give 0.01 on 0.06, where separate rounding would give 0.02.
        g->iva = g->aliquota != 0 ? Calcola_percentuale(2, g->imponibile, g->aliquota) : 0;
        return 0;
    }
    double Imponibile() const
    {
        double t = 0;
        for (int i = 0; i < m_usati; ++i)
            t = Arrotonda(2, t + m_gruppi[i].imponibile);
        return t;
    }
    double Iva() const
    {
        double t = 0;
        // Rounded after each addition, so that binary residue does not build up before the
        // comparison to the cent.
        for (int i = 0; i < m_usati; ++i)
            t = Arrotonda(2, Arrotonda(2, Arrotonda(2, t + m_gruppi[i].iva) + m_gruppi[i].iva_om) + m_gruppi[i].iva_im);
        return t;
    }
    double Totale() const { return Arrotonda(2, Imponibile() + Iva()); }

    // TAB_IVA by code (the code padded to 4, upper case); each code sought
    // once for the document.
    bool Trova(const QString &codice, double &aliquota)
    {
        // Codes not found are remembered as well, so an unknown code repeated on many lines costs
        // one seek.
        for (const Codice_letto &c : m_letti)
            if (c.codice == codice) {
                aliquota = c.aliquota;
                return c.trovato;
            }
        m_tab_iva.SetOrder(1);
        Codice_letto c{codice, false, 0};
        // The code read back must equal the one sought over all 4 characters; a record with
        // another code does not count as found.
        if (m_tab_iva.Seek(codice) && m_tab_iva.GetString("CODICE").leftJustified(4, u' ', true).toUpper() == codice) {
            c.trovato = true;
            c.aliquota = m_tab_iva.GetDouble("ALIQUOTA");
        }
        m_letti.push_back(c);
        aliquota = c.aliquota;
        return c.trovato;
    }

private:
    Tabella &m_tab_iva;
    QString m_esenzione;
    Gruppo_iva m_gruppi[6];
    int m_usati = 0;
    struct Codice_letto
    {
        QString codice;
        bool trovato;
        double aliquota;
    };
    std::vector<Codice_letto> m_letti;
};

// The instalments the terms give for the document (the due dates from its
// date, the amounts over its recomputed figures).
struct Rate_attese
{
    // Slot 0 is the first instalment, matching fields numbered from 1 such as TIPO1.
    QString date[8];
    double importi[8] = {}, spese[8] = {};
    QString etichette[8];
    int tipi[8] = {};
    double totale_spese = 0;
};

// Moves condpag straight to record pagamento without checking it. Callers come here only with
// rate_tutte above 0, which implies that Record_presente has accepted the terms.
Rate_attese Ripartizione(Tabella &condpag, Tabella &tab_agg, int pagamento, const QDate &data, int numero_rate,
                         double imponibile, double acconto, double iva)
{
    Rate_attese r;
    condpag.Go(uint32_t(pagamento));
    Calcola_scadenze(data.toString(kFormato_data), r.date, condpag);
    r.totale_spese = Calcola_rate(condpag, tab_agg,
                                  {.numero_rate = numero_rate,
                                   .imponibile = imponibile,
                                   .gia_pagato = acconto,
                                   .iva = iva,
                                   .importi = r.importi,
                                   .spese = r.spese,
                                   .etichette = r.etichette});
    for (int n = 0; n < 8; ++n)
        r.tipi[n] = condpag.GetInteger(Campo("TIPO", n + 1));
    return r;
}

// A blank due date does not parse, so an unused instalment slot is not counted.
bool Scadenza_valida(const QString &data)
{
    return QDate::fromString(data, kFormato_data).isValid();
}

// Whether the record stands in its own place of another order: the records
// of the order's key range are walked from the seek for the record itself.
// The first record of the stretch that stands for the same instalment
// decides: the record itself is reached, another one (a copy) is not.
bool Raggiunto(Tabella &t, int ordine, const QString &chiave, uint32_t record,
               const std::function<bool(Tabella &)> &nel_tratto, const std::function<bool(Tabella &)> &stessa_rata)
{
    // An area made before the order was added has no such index: nothing
    // to probe there.
    if (t.IndexCount() < ordine)
        return true;
    // The table is left on this order and on another record; a caller walking it must set both
    // back before the next Skip.
    t.SetOrder(ordine);
    t.Seek(chiave);
    for (; !t.Eof() && nel_tratto(t); t.Skip())
        if (stessa_rata(t))
            return t.RecNo() == record;
    // The stretch ended, or was empty, without the instalment: this order does not lead to the
    // record.
    return false;
}

} // namespace

// Takes the documents by value, since it sorts them. Within a counter the expected number is the
// previous one plus 1; the first document met sets the start, so numbers before it are not
// reported as missing.
void Verifica_numerazioni(std::vector<Documento_verificato> documenti,
                          const std::function<void(const Anomalia_fattura &)> &anomalia,
                          const std::function<void(const Documento_verificato &)> &avanzamento)
{
    // Stable, so documents with the same counter and number stay in the order in which they were
    // passed.
    std::stable_sort(documenti.begin(), documenti.end(),
                     [](const Documento_verificato &a, const Documento_verificato &b) {
                         return a.contatore != b.contatore ? a.contatore < b.contatore : a.numero < b.numero;
                     });
    for (size_t i = 0; i < documenti.size(); ++i) {
        const Documento_verificato &d = documenti[i];
        if (avanzamento)
            avanzamento(d);
        const bool primo = i == 0 || documenti[i - 1].contatore != d.contatore;
        // After number 5 the expected one is 6. A 7 reports 6 as missing, while a second 5 falls
        // below 6 and is reported as a duplicate.
        const int atteso = primo ? d.numero : documenti[i - 1].numero + 1;
        const QDate precedente = primo ? d.data : documenti[i - 1].data;
        // These findings carry 99 in contatore; the real counter is named in the text. The
        // customer and date fields stay at their defaults, as a missing number has no document.
        auto numerazione = [&](int numero, const char *testo) {
            Anomalia_fattura a;
            a.contatore = 99;
            a.nota = QStringLiteral("Contatore n. ") + QString::number(d.contatore) +
                     QStringLiteral(" - Documento n. ") + QString::number(numero) + QString::fromLatin1(testo);
            anomalia(a);
        };
        // One finding for each number of the gap: 3 followed by 6 reports 4 and 5.
        if (d.numero > atteso)
            for (int n = atteso; n < d.numero; ++n)
                numerazione(n, " inesistente");
        else if (d.numero < atteso)
            numerazione(d.numero, " presente piu' volte");
        // A blank date sorts below every date, as the dates' texts do.
        if (precedente > d.data) {
            Anomalia_fattura a;
            a.numero = d.numero;
            a.data = d.data;
            a.causale = d.causale;
            a.mmcc = d.mmcc;
            a.ssss = d.ssss;
            a.rag_soc = d.rag_soc;
            a.desccau = d.desccau;
            a.contatore = 99;
            a.nota = QStringLiteral("Data Documento non consecutiva.");
            anomalia(a);
        }
    }
}

// Counts documents and findings as it goes and returns them. Table pointers are dereferenced
// without a test, so the archives must be set; documento may be empty, but anomalia and
// avanzamento are called unconditionally. When avanzamento returns false inside the document loop
// the run ends there, with the counts so far and no numbering check.
Esito_verifica_fatture Verifica_fatture(const Archivi_verifica_fatture &a, const Selezione_verifica_fatture &s,
                                        const std::function<void(const Anomalia_fattura &)> &anomalia,
                                        const std::function<void(const Documento_verificato &)> &documento,
                                        const std::function<bool(const QString &, const QString &, bool)> &avanzamento)
{
    Esito_verifica_fatture esito;
    Tabella &fatture = *a.fatture, &fatmov = *a.fatmov, &clienti = *a.clienti, &causamag = *a.causamag,
            &condpag = *a.condpag, &tab_iva = *a.tab_iva, &effetti = *a.effetti, &maturato = *a.maturato;

    // The run's bank charges: VAT code, charge per instalment, account.
    QString codice_banca;
    double spesa_banca = 0;
    a.tab_mag->GoTop();
    if (!a.tab_mag->Eof()) {
        // Made only for its lookup in TAB_IVA; nothing is added to it.
        Riepilogo_verifica prova(tab_iva, {});
        const QString c = a.tab_mag->GetString("ALQSPEBAN").leftJustified(4, u' ', true).toUpper();
        double aliquota = 0;
        // The code is kept only if TAB_IVA has it. Otherwise it stays blank, and a bank charge is
        // recomputed only for a document whose totals record supplies a code.
        if (!c.trimmed().isEmpty() && prova.Trova(c, aliquota))
            codice_banca = c;
        spesa_banca = a.tab_mag->GetDouble("SPESEBAN");
    }
    int conto_mmcc = 0, conto_ssss = 0;
    QString codice_bolli;
    a.tab_agg->GoTop();
    if (!a.tab_agg->Eof()) {
        codice_bolli = a.tab_agg->GetTrimString("TA_CODIVAB").toUpper();
        Conto_cercato conto{.piacon = a.piacon,
                            .mmcc = a.tab_agg->GetInteger("TA_MCSPESE"),
                            .ssss = a.tab_agg->GetInteger("TA_SSSPESE"),
                            .tipo = QStringLiteral("P")};
        // The charges account counts only when it is found in the chart of accounts; if not,
        // conto_spese is false and no bank charge is recomputed for any document.
        if ((conto.mmcc > 0 || conto.ssss > 0) && Trova_conto(conto) > 0) {
            conto_mmcc = conto.mmcc;
            conto_ssss = conto.ssss;
        }
    }
    const bool conto_spese = conto_mmcc > 0 || conto_ssss > 0;

    std::vector<Documento_verificato> numerati;
    const QString fase = QStringLiteral(" Selezione Documenti in corso ...");
    fatture.SetOrder(3);
    if (s.dal.isValid()) {
        // With soft seek on, a start date without invoices stands on the next later one instead of
        // at the end of the table. It is switched off at once, so it does not affect later seeks.
        fatture.SetSoftSeek(true);
        fatture.Seek(Dtos(s.dal));
        fatture.SetSoftSeek(false);
    } else {
        fatture.GoTop();
    }
    for (; !fatture.Eof(); fatture.Skip()) {
        const QDate data = fatture.GetDate("DATA");
        // The walk is in date order, so the first date past the end closes it. A blank date does
        // not end the walk.
        if (s.al.isValid() && data.isValid() && data > s.al)
            break;
        const int numero = fatture.GetInteger("NUMERO");
        // Undated invoices are left out when a start date is given and kept when there is none.
        // Both ends of the number range are included.
        if ((s.dal.isValid() && (!data.isValid() || data < s.dal)) || numero < s.da_numero || numero > s.a_numero)
            continue;
        ++esito.documenti;
        const int causale = fatture.GetInteger("CODCAUSA"), pagamento = fatture.GetInteger("PAGAMENTO");
        const int mmcc = fatture.GetInteger("MMCC"), ssss = fatture.GetInteger("SSSS");
        const QString tipo = fatture.GetTrimString("TIPO_CAUSA").toUpper();
        const Sconti_documento sconti{fatture.GetDouble("SCONTO1"), fatture.GetDouble("SCONTO2"),
                                      fatture.GetDouble("SCONTOPAG")};
        const int agente = fatture.GetInteger("CODAGE");
        const double tgen = fatture.GetDouble("TGEN"), timp = fatture.GetDouble("TIMP"),
                     tiva = fatture.GetDouble("TIVA"), acconto = fatture.GetDouble("ACCONTO"),
                     tprov = fatture.GetDouble("TPROV");
        const QString codice_eco = fatture.GetTrimString("CODIVAECO").toUpper();
        // The eco contribution is rebuilt only when the header has both an amount and a VAT code
        // for it.
        const bool con_eco = fatture.GetDouble("TECO") > 0 && !codice_eco.isEmpty();

        const QString testo = QStringLiteral("Documento N° ") + QString::number(numero) + QStringLiteral(" del ") +
                              data.toString(kFormato_data);
        // The phase title goes out with the first document only; later calls pass an empty text
        // for it.
        if (!avanzamento(esito.documenti == 1 ? fase : QString(), testo, true)) {
            esito.abbandonato = true;
            return esito;
        }

        QString rag_soc, desccau, esenzione;
        int contatore = 0;
        // valida turns false when customer, causale or payment terms are missing, and the lines
        // are then not read. limite turns false at a seventh VAT code. Either one ends the
        // document's checks before the recomputation.
        bool valida = true, limite = true;
        // Captures by reference, so a finding carries what has been looked up by then: one for a
        // missing customer has an empty name and counter 0.
        auto scrivi = [&](const QString &nota) {
            Anomalia_fattura x;
            x.numero = numero;
            x.data = data;
            x.causale = causale;
            x.mmcc = mmcc;
            x.ssss = ssss;
            x.pagamento = pagamento;
            x.contatore = contatore;
            x.rag_soc = rag_soc;
            x.desccau = desccau;
            x.nota = nota;
            x.tgen = tgen;
            x.timp = timp;
            x.tiva = tiva;
            ++esito.anomalie;
            anomalia(x);
        };

        // Header.
        clienti.SetOrder(1);
        // The key is built from both account parts, and the fields are read back to confirm the
        // record before its name and exemption are used.
        if (clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && clienti.GetInteger("MMCC") == mmcc &&
            clienti.GetInteger("SSSS") == ssss) {
            rag_soc = clienti.GetTrimString("RAG_SOC").toUpper();
            esenzione = clienti.GetTrimString("ESE_IVA").toUpper();
        } else {
            scrivi(QStringLiteral("Cliente inesistente"));
            valida = false;
        }
        bool matura = false;
        if (Record_presente(causamag, causale)) {
            desccau = causamag.GetTrimString("DESC");
            contatore = causamag.GetInteger("CONTA_DC");
            matura = causamag.GetTrimString("AGG_MAT").toUpper() == u"S";
        } else {
            scrivi(QStringLiteral("Causale inesistente"));
            valida = false;
        }
        int rate_tutte = 0, rate_effetti = 0;
        bool spese_termini = false, termini = false;
        // Code 0 means no terms. Missing terms are a finding except for types N and K, which go on
        // with termini false and no instalments.
        if (pagamento != 0 && Record_presente(condpag, pagamento)) {
            termini = true;
            // Two counts with different uses: rate_tutte feeds the split into instalments,
            // rate_effetti multiplies the bank charge.
            rate_tutte = Conta_rate_effetti(condpag, true);
            rate_effetti = Conta_rate_effetti(condpag, false);
            const int spese = condpag.GetInteger("SPESE");
            spese_termini = spese == 1 || spese == 3;
        } else if (!In(tipo, "NK")) {
            scrivi(QStringLiteral("Codice Pagamento inesistente"));
            valida = false;
        }
        // A missing agent is reported but leaves valida true, since the recomputation of the
        // totals does not need the agent.
        if (agente > 0 && !Record_presente(*a.agenti, agente))
            scrivi(QStringLiteral("Agente inesistente"));
        bool contabilizzata = false;
        const int record_totali =
            Trova_totali_fattura(numero, causale, data.toString(kFormato_data), contabilizzata, a.totfat);
        if (record_totali <= 0)
            scrivi(QStringLiteral("Documento inesistente in Totali Fatture"));

        if (documento) {
            Documento_verificato d{numero, data, causale, contatore, mmcc, ssss, rag_soc, desccau};
            documento(d);
        }
        // Collected before the lines are read and whatever the header checks found; otherwise a
        // document with a missing customer would appear as a gap in the numbering.
        numerati.push_back({numero, data, causale, contatore, mmcc, ssss, rag_soc, desccau});

        // Lines.
        Riepilogo_verifica riepilogo(tab_iva, esenzione);
        int righe = 0;
        double eco = 0;
        bool proprie_spese = false;
        if (valida) {
            fatmov.SetOrder(1);
            // Number, date and causale together identify the document; the lines follow one
            // another under this key, and the loop stops at the first that belongs to another.
            const QString chiave = Numero_con_spazi(numero, 6) + Dtos(data) + Numero_con_spazi(causale, 3);
            for (fatmov.Seek(chiave); !fatmov.Eof(); fatmov.Skip()) {
                if (fatmov.GetInteger("NUMERO") != numero || fatmov.GetDate("DATA") != data ||
                    fatmov.GetInteger("CODCAUSA") != causale)
                    break;
                if (!avanzamento(QString(), QString(), true)) {
                    esito.abbandonato = true;
                    return esito;
                }
                ++righe;
                const QString articolo = fatmov.GetString("ARTICOLO");
                // Padded to two characters, so that both positions can be indexed below even when
                // the article code is empty or one character long.
                const QString speciale = articolo.left(2).leftJustified(2, u' ');
                const QString tipo_riga = fatmov.GetTrimString("TIPO").toUpper();
                const QString um = fatmov.GetString("UM").leftJustified(2, u' ', true).toUpper();
                const bool garanzia = fatmov.GetTrimString("GARANZIA").toUpper() == u"S";
                static const QStringList kFissi{QStringLiteral(".1"), QStringLiteral(".3"), QStringLiteral(".4"),
                                                QStringLiteral(".5"), QStringLiteral(".6"), QStringLiteral(".9")};
                bool fisso = kFissi.contains(speciale);
                const QString codice = articolo.trimmed();
                // A special line code (".1" .. ".9") is never a miscellaneous code.
                const bool codice_speciale = speciale[0] == u'.' && speciale[1] >= u'1' && speciale[1] <= u'9';
                // For a miscellaneous code ARTVAR decides whether the line is fixed, by TIPOCODICE
                // 1. If the code is missing there, the line is reported and still recomputed as an
                // ordinary one.
                if (tipo_riga == u"V" && !codice.isEmpty() && !codice_speciale) {
                    a.artvar->SetOrder(1);
                    if (a.artvar->Seek(codice.toUpper().leftJustified(20, u' ', true)) &&
                        a.artvar->GetTrimString("CODICE").toUpper() == codice.toUpper())
                        fisso = a.artvar->GetInteger("TIPOCODICE") == 1;
                    else
                        scrivi(QStringLiteral("Codice Vari \"") + codice + QStringLiteral("\" inesistente"));
                }
                const double memorizzato = fatmov.GetDouble("IMPORTO");
                double ricalcolato = memorizzato;
                // Document discounts are applied to ordinary lines only. The others keep the
                // stored amount as the recomputed one, so they add nothing to sconti.
                if (!fisso && um != u"SM" && um != u"OM" && um != u"IM" && !garanzia)
                    ricalcolato = Importo_riga_record(fatmov, 2, articolo, fatmov.GetDouble("QTA"), sconti);
                if (con_eco && tipo_riga == u"A")
                    eco = Arrotonda(2, eco + fatmov.GetDouble("IMPOECO"));
                // These lines stay out of the VAT summary, though they still count in righe.
                if (speciale != u".3" && um != u"SM" && !garanzia) {
                    const QString iva = fatmov.GetTrimString("IVA").toUpper();
                    const int r = riepilogo.Aggiungi(iva, fisso, memorizzato, ricalcolato, um);
                    // The line's amount is left out but the reading goes on, so a difference in
                    // the totals may be reported as well.
                    if (r == -2) {
                        scrivi(QStringLiteral("Codice Iva ") + iva + QStringLiteral(" inesistente in TABELLA IVA"));
                    } else if (r == -1) {
                        scrivi(QStringLiteral("Raggiunto il massimo di raggruppamento codici Iva (6Max)"));
                        limite = false;
                        break;
                    }
                }
                // The document has a charges line of its own, so the automatic bank charge must
                // not be added on top.
                if (tipo_riga == u"V" && speciale == u".4")
                    proprie_spese = true;
            }
        }

        // The bank charges the totals record gives the document.
        QString codice_spese = codice_banca;
        // The current settings are the starting point; the document's own totals record, when it
        // shows a charge, replaces them, because the settings may have changed since it was
        // issued.
        double spesa_rata = spesa_banca;
        if (!proprie_spese && conto_spese && spese_termini && rate_effetti > 0 && record_totali > 0) {
            Tabella &tf = *a.totfat;
            tf.Go(uint32_t(record_totali));
            double posto = 0;
            for (int n = 1; n <= 20; ++n) {
                // Stops where the table has no further numbered field, so a TOTFAT with fewer than
                // 20 slots is read within its structure.
                if (tf.FieldNum(Campo("I_IMP", n)) <= 0)
                    break;
                if (tf.GetInteger(Campo("MMCC", n)) == conto_mmcc && tf.GetInteger(Campo("SSSS", n)) == conto_ssss) {
                    posto = tf.GetDouble(Campo("I_IMP", n));
                    break;
                }
            }
            if (posto > 0) {
                // Four decimals keep the total recoverable: 10.00 over 3 instalments is 3.3333,
                // and 3 times that rounds back to 10.00, while 3.33 would give 9.99.
                const double rata = Arrotonda(4, posto / rate_effetti);
                QString scelto, per_importo, per_banca, al_21, al_20;
                Riepilogo_verifica prova(tab_iva, {});
                for (int n = 1; n <= 6; ++n) {
                    const QString c = tf.GetString(Campo("C_IVA", n)).leftJustified(4, u' ', true).toUpper();
                    if (c.trimmed().isEmpty())
                        continue;
                    // A VAT group whose taxable amount equals the charge is the strongest sign of
                    // its code. The loop does not stop at a match, so the last matching slot wins.
                    if (!Diversi(tf.GetDouble(Campo("T_IMP", n)), posto))
                        per_importo = c;
                    if (c == codice_banca)
                        per_banca = c;
                    double aliquota = 0;
                    if (prova.Trova(c, aliquota)) {
                        if (int(aliquota) == 21)
                            al_21 = c;
                        if (int(aliquota) == 20)
                            al_20 = c;
                    }
                }
                // The VAT code is not stored with the charge, so it is chosen by the first clue
                // available: equal amount, the bank code of the settings, a rate of 21, a rate of
                // 20, then the first code of the record.
                scelto = !per_importo.isEmpty() ? per_importo
                         : !per_banca.isEmpty() ? per_banca
                         : !al_21.isEmpty()     ? al_21
                         : !al_20.isEmpty()     ? al_20
                                                : tf.GetTrimString("C_IVA1").toUpper();
                // Code and amount are replaced together or not at all, so a code from the record
                // is never paired with the charge of the settings.
                if (!scelto.trimmed().isEmpty() && rata > 0) {
                    codice_spese = scelto;
                    spesa_rata = rata;
                }
            }
        }

        // Such a document skips the EFFETTI and MATURATO checks too, but it is already in numerati
        // and takes part in the numbering check.
        if (righe == 0 || !valida || !limite)
            continue;

        // Recomputation and comparison.
        auto aggiungi_fisso = [&](const QString &codice, double importo, const char *per) {
            // The amount is passed as both stored and recomputed, so a charge brings no discount.
            // An unknown code is reported and the comparison continues without it; only a seventh
            // code returns false.
            const int r = riepilogo.Aggiungi(codice, true, importo, importo, QString());
            if (r == -2)
                scrivi(QStringLiteral("Codice Iva ") + codice.trimmed() + QString::fromLatin1(per) +
                       QStringLiteral(" inesistente in TABELLA IVA"));
            else if (r == -1)
                scrivi(QStringLiteral("Raggiunto il massimo di raggruppamento codici Iva (6Max)"));
            return r != -1;
        };
        // Once false, no further charge is added and the totals are not compared, because the
        // summary is incomplete. The instalment and commission checks below still run.
        bool confronto = true;
        if (eco > 0)
            confronto = aggiungi_fisso(codice_eco, eco, " per EcoContributo");
        // Taken before bank charges and stamps, and compared with the down payment for both: a
        // document of 122 with 122 already paid gets neither, and the charges themselves cannot
        // make it owe again.
        const double totale_eco = riepilogo.Totale();
        if (!proprie_spese && !codice_spese.trimmed().isEmpty() && spesa_rata > 0 && spese_termini && conto_spese &&
            In(tipo, "FARDHL") && riepilogo.Imponibile() > 0 && rate_effetti > 0 && acconto < totale_eco && confronto)
            confronto = aggiungi_fisso(codice_spese, Arrotonda(2, rate_effetti * spesa_rata), " per Spese Bancarie");
        double bolli = 0;
        // Comes after the bank charge, so the split that yields the stamps already includes it.
        // rate_tutte above 0 also guarantees that the terms exist.
        if (In(tipo, "FARDHL") && rate_tutte > 0 && confronto && acconto < totale_eco) {
            Rate_attese r = Ripartizione(condpag, *a.tab_agg, pagamento, data, rate_tutte, riepilogo.Imponibile(),
                                         acconto, riepilogo.Iva());
            bolli = r.totale_spese;
            if (bolli > 0 && !codice_bolli.isEmpty())
                confronto = aggiungi_fisso(codice_bolli, bolli, " per Bolli");
        }
        // At most one finding, with the grand total first. The later tests catch errors that
        // cancel out: a stored 102 plus 20 against a recomputed 100 plus 22 has the same total of
        // 122 but another taxable amount.
        if (confronto) {
            if (Diversi(riepilogo.Totale(), tgen))
                scrivi(QStringLiteral("Totale documento diverso dal ricalcolo"));
            else if (Diversi(riepilogo.Imponibile(), timp))
                scrivi(QStringLiteral("Totale imponibile diverso dal ricalcolo"));
            else if (Diversi(riepilogo.Iva(), tiva))
                scrivi(QStringLiteral("Totale IVA diverso dal ricalcolo"));
        }

        // Instalments and accrued commissions.
        const double imponibile_rate = Arrotonda(2, riepilogo.Imponibile() - bolli);
        const double iva_rate = riepilogo.Iva();
        // The same key opens both EFFETTI in order 1 and MATURATO in order 2.
        const QString chiave_doc = Numero_con_spazi(numero, 6) + Dtos(data) + Numero_con_spazi(causale, 3);
        auto del_documento = [&](Tabella &t, const char *causa) {
            return t.GetInteger("NUMERO") == numero && t.GetDate("DATA") == data && t.GetInteger(causa) == causale;
        };
        if (In(tipo, "FARDHN")) {
            int trovati = 0;
            double totale = 0;
            effetti.SetOrder(1);
            for (effetti.Seek(chiave_doc); !effetti.Eof() && del_documento(effetti, "CAUSAM"); effetti.Skip()) {
                ++trovati;
                totale = Arrotonda(2, totale + effetti.GetDouble("T_RATA"));
                // Kept because the probes below move the table away from this row.
                const uint32_t rec = effetti.RecNo();
                const int tipo_effetto = effetti.GetInteger("TIPOEFFE");
                const QDate scadenza = effetti.GetDate("SCADENZA");
                const int rata = effetti.GetInteger("N_RATA");
                const QString t1 = Numero_con_spazi(tipo_effetto, 1);
                auto tratto = [&](Tabella &t) {
                    return t.GetInteger("TIPOEFFE") == tipo_effetto && t.GetInteger("MMCC_CLI") == mmcc &&
                           t.GetInteger("SSSS_CLI") == ssss && t.GetDate("SCADENZA") == scadenza;
                };
                auto stessa = [&](Tabella &t) { return del_documento(t, "CAUSAM") && t.GetInteger("N_RATA") == rata; };
                // The same row is sought by customer then due date, and by due date then customer.
                // The second probe is skipped when the first fails, so a row yields at most one
                // index finding.
                const bool ok =
                    Raggiunto(effetti, 4, t1 + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4) + Dtos(scadenza),
                              rec, tratto, stessa) &&
                    Raggiunto(effetti, 5, t1 + Dtos(scadenza) + Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4),
                              rec, tratto, stessa);
                if (!ok)
                    scrivi(QStringLiteral("Anomalia nel File EFFETTI. Effettuare la Revisione Indici."));
                // Back to the document's order and row before the loop skips; otherwise the walk
                // would go on from wherever the last probe ended.
                effetti.SetOrder(1);
                effetti.Go(rec);
            }
            int attesi = 0;
            double atteso = 0;
            // Without terms or instalments, or when the down payment covers the total, nothing is
            // expected, and any EFFETTI row found is reported as a difference.
            if (termini && rate_tutte > 0 && acconto < tgen) {
                const Rate_attese r =
                    Ripartizione(condpag, *a.tab_agg, pagamento, data, rate_tutte, imponibile_rate, acconto, iva_rate);
                // An instalment is expected in EFFETTI when its type is 3, its amount is positive
                // and its due date is valid.
                for (int n = 0; n < 8; ++n)
                    if (r.tipi[n] == 3 && r.importi[n] > 0 && Scadenza_valida(r.date[n])) {
                        ++attesi;
                        // The instalment's charges belong to its amount: importi 100 and spese 2
                        // expect 102 in T_RATA.
                        atteso = Arrotonda(2, atteso + r.importi[n] + r.spese[n]);
                    }
            }
            if (trovati != attesi)
                scrivi(QStringLiteral("Numero EFFETTI diverso dal ricalcolo"));
            if (Diversi(totale, atteso))
                scrivi(QStringLiteral("Importo EFFETTI diverso dal ricalcolo"));
        }
        {
            int trovati = 0;
            double totale = 0;
            maturato.SetOrder(2);
            for (maturato.Seek(chiave_doc); !maturato.Eof() && del_documento(maturato, "CAUSAM"); maturato.Skip()) {
                ++trovati;
                totale = Arrotonda(2, totale + maturato.GetDouble("T_PROVRATA"));
                const uint32_t rec = maturato.RecNo();
                const QDate incasso = maturato.GetDate("INCASSO");
                const QDate scadenza = maturato.GetDate("SCADENZA");
                const int rata = maturato.GetInteger("N_RATA");
                // The document number is missing here because both stretches below already test
                // it.
                auto stessa = [&](Tabella &t) {
                    return t.GetDate("DATA") == data && t.GetInteger("CAUSAM") == causale &&
                           t.GetDate("INCASSO") == incasso && t.GetDate("SCADENZA") == scadenza &&
                           t.GetInteger("N_RATA") == rata;
                };
                const bool ok =
                    Raggiunto(
                        maturato, 3, Numero_con_spazi(agente, 4) + Dtos(incasso) + Numero_con_spazi(numero, 6), rec,
                        [&](Tabella &t) {
                            // The agent comes from the invoice header, so a row filed under
                            // another agent is not reached and is reported as well.
                            return t.GetInteger("NUMERO") == numero && t.GetDate("INCASSO") == incasso &&
                                   t.GetInteger("AGENTE") == agente;
                        },
                        stessa) &&
                    Raggiunto(
                        maturato, 4,
                        Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4) + Numero_con_spazi(numero, 6) +
                            Dtos(data),
                        rec,
                        [&](Tabella &t) {
                            return t.GetInteger("NUMERO") == numero && t.GetDate("DATA") == data &&
                                   t.GetInteger("MMCC_CLI") == mmcc && t.GetInteger("SSSS_CLI") == ssss;
                        },
                        stessa);
                if (!ok)
                    scrivi(QStringLiteral("Anomalia nel File MATURATO AGENTI. Effettuare la Revisione Indici."));
                // As for EFFETTI, the probes have changed order and record, and the walk needs
                // both back.
                maturato.SetOrder(2);
                maturato.Go(rec);
            }
            int attesi = 0;
            double atteso = 0;
            // As the invoice's posting keeps them: a share for the down
            // payment and one for every instalment with a due date, cash
            // ones included, or one "Generico" share when the terms have no
            // instalments.
            if (matura && tprov != 0) {
                if (termini && rate_tutte > 0) {
                    // A down payment adds a share of its own: with 50 paid and three dated
                    // instalments, four rows are expected.
                    attesi = acconto != 0 ? 1 : 0;
                    const Rate_attese r = Ripartizione(condpag, *a.tab_agg, pagamento, data, rate_tutte,
                                                       imponibile_rate, acconto, iva_rate);
                    // Unlike the EFFETTI count, the instalment's type is not tested here.
                    for (int n = 0; n < 8; ++n)
                        if (r.importi[n] > 0 && Scadenza_valida(r.date[n]))
                            ++attesi;
                } else {
                    attesi = 1;
                }
                // No share expected: nothing accrued.
                if (attesi > 0)
                    atteso = Arrotonda(2, tprov) * (In(tipo, "NK") ? -1 : 1);
            }
            if (trovati != attesi)
                scrivi(QStringLiteral("Numero Scadenze Maturato diverso dal ricalcolo"));
            // The expected total is signed: a TPROV of 30 expects rows adding up to 30, or to -30
            // for types N and K.
            if (Diversi(totale, atteso))
                scrivi(QStringLiteral("Importo Provvigione Maturato diverso dal ricalcolo"));
        }
    }

    // The numbering check is not offered an abandon.
    avanzamento(QStringLiteral(" Verifica numerazioni in corso ..."), QString(), false);
    // The list is handed over, not copied; it is not used again after this call.
    Verifica_numerazioni(
        std::move(numerati),
        [&](const Anomalia_fattura &x) {
            // Verifica_numerazioni keeps no count, so its findings are added to the run's total
            // here.
            ++esito.anomalie;
            anomalia(x);
        },
        [&](const Documento_verificato &d) {
            avanzamento(QString(),
                        QStringLiteral("Documento N° ") + QString::number(d.numero) + QStringLiteral(" del ") +
                            d.data.toString(kFormato_data),
                        false);
        });
    return esito;
}

} // namespace vorn
