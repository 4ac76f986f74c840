/*
 * Loads, browses, saves and deletes loan contracts with their interventions, and works out the
 * margin on a customer's documents. The base class drives the common course of loading, saving and
 * deleting; this code supplies the table names, the checks, the locks and the writes as callbacks.
 * Contract and interventions are tied by number and date, so both are found through
 * Chiave_comodato. The margin calculation only reads, and takes its tables by reference, so it
 * also works without a contract object.
 */
#include "lib/contratti/comodato.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"

#include <algorithm>
#include <array>

namespace vorn {

namespace {

// The live COMODATO record of that number and date, 0 for none.
uint32_t recordComodato(Tabella &t, int numero, const QDate &data)
{
    t.Refresh();
    t.SetOrder(1);
    if (!t.Seek(Chiave_comodato(numero, data)))
        return 0;
    // The record found is compared field by field, so a deleted contract or a near match of the
    // key counts as none.
    if (t.IsDeleted() || t.GetLong("NUMERO") != numero || t.GetDate("DATA") != data)
        return 0;
    return t.RecNo();
}

// The live COMOINTE records of a contract.
std::vector<uint32_t> recordInterventi(Tabella &t, int numero, const QDate &data)
{
    std::vector<uint32_t> r;
    // The soft seek lands on the first key not below the one wanted, and the walk stops at the
    // first other contract. The table's own soft seek setting is put back at once. Record numbers
    // are collected before anything is done with them, so callers can rewrite or delete rows
    // without disturbing the walk.
    t.Refresh();
    t.SetOrder(1);
    const bool soft = t.SoftSeek();
    t.SetSoftSeek(true);
    t.Seek(Chiave_comodato(numero, data));
    t.SetSoftSeek(soft);
    for (; !t.Eof() && t.GetLong("NUMERO") == numero && t.GetDate("DATA") == data; t.Skip(1))
        if (!t.IsDeleted())
            r.push_back(t.RecNo());
    return r;
}

// Writes to the record the table stands on. Number and date are written on each row because they
// are its only link to the contract.
void scriviIntervento(Tabella &t, int numero, const QDate &data, const Intervento_comodato &i)
{
    t.ReplaceDouble("NUMERO", numero);
    t.ReplaceDate("DATA", data);
    t.ReplaceDate("DATAINT", i.data);
    t.ReplaceMemo("NOTE", i.note.trimmed());
    t.ReplaceDouble("COSTO", Arrotonda(2, i.costo));
}

// The cost of one unit of an article line.
double costoArticolo(const Tabelle_margine &t, const QString &codice)
{
    Tabella &a = t.articoli;
    a.SetOrder(1);
    // The code must arrive trimmed and in capitals, as the margin scan passes it, or the
    // comparison fails. The 0 returned for a missing article is what the caller reads as "no
    // cost".
    if (!a.Seek(codice.leftJustified(20, u' ', true)) || a.IsDeleted() || a.GetTrimString("CODICE").toUpper() != codice)
        return 0;
    double costo = a.GetDouble("COSTO_ULT") + a.GetDouble("COSTO_LAV");
    const QString classe = a.GetTrimString("CLASCONTI").toUpper();
    if (classe.isEmpty())
        return costo;
    double prezzo = a.GetDouble("PREZZO_1");
    const QString iva = a.GetTrimString("ALIQUOTA");
    if (!iva.isEmpty())
        prezzo = Prezzo_scorporato(t.tab_iva, t.tab_mag, iva, prezzo, false);
    Tabella &c = t.tab_cls;
    c.SetOrder(1);
    // A class that is missing, deleted or switched off with "N" falls back to the article's own
    // cost, just like an article without a class.
    if (!c.Seek(classe.leftJustified(5, u' ', true)) || c.IsDeleted() ||
        c.GetTrimString("CODICE").toUpper() != classe || c.GetTrimString("ATTIVA").toUpper() == u"N")
        return costo;
    // Only positive discounts are kept, moved to the front: 10, 0, 5 in the first three fields
    // become 10, 5 and n = 2.
    std::array<double, 6> sconti{};
    int n = 0;
    for (int k = 1; k <= 6; ++k) {
        const double s = c.GetDouble(QStringLiteral("SCONTOA_%1").arg(k).toStdString());
        if (s > 0)
            sconti[size_t(n++)] = s;
    }
    if (n == 0)
        return costo;
    // The line amount takes three discounts at most. With four or more, all are folded into one
    // equivalent discount, and the second and third are cleared so that they are not applied
    // twice.
    if (n > 3) {
        sconti[0] = Sconto_equivalente(sconti[0], sconti[1], sconti[2], sconti[3], sconti[4], sconti[5]);
        sconti[1] = sconti[2] = 0;
    }
    Parametri_importo_riga p;
    p.modo = 1;
    p.articolo = codice;
    p.quantita = 1;
    p.prezzo = prezzo;
    p.sconto1 = sconti[0];
    p.sconto2 = sconti[1];
    p.sconto3 = sconti[2];
    // The result is the discounted price of a single unit; the caller multiplies it by the line's
    // quantity.
    return Importo_riga(p);
}

// Code and frame number are each padded to 20 characters to form the key, and both must match: the
// same model with another frame is another vehicle with its own cost.
double costoMezzo(Tabella &m, const QString &codice, const QString &telaio)
{
    m.SetOrder(1);
    if (!m.Seek(codice.leftJustified(20, u' ', true) + telaio.leftJustified(20, u' ', true)) || m.IsDeleted() ||
        m.GetTrimString("CODICE").toUpper() != codice || m.GetTrimString("TELAIO").toUpper() != telaio)
        return 0;
    return m.GetDouble("COSTO") + m.GetDouble("COSTOALT");
}

} // namespace

QString Chiave_comodato(int numero, const QDate &data)
{
    // The date part is written year first, so 5 March 2024 gives 20240305 and contracts with the
    // same number sort by date.
    return Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"));
}

std::vector<Documento_margine> Margini_documenti_cliente(const Tabelle_margine &t, int mmcc, int ssss,
                                                         const std::function<bool()> &abbandona)
{
    std::vector<Documento_margine> documenti;
    // Without an account there is nothing to look for; one positive half of the account is enough
    // to go on.
    if (mmcc <= 0 && ssss <= 0)
        return documenti;
    for (Tabella *x : {&t.fatture, &t.fatmov, &t.articoli, &t.mezzitel, &t.tab_cls, &t.tab_iva, &t.tab_mag})
        x->Refresh();
    Tabella &f = t.fatture;
    f.SetOrder(2);
    const bool soft = f.SoftSeek();
    f.SetSoftSeek(true);
    // The documents of an account stand together in this order, so the loop can stop at the first
    // one of another account.
    f.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    f.SetSoftSeek(soft);
    Tabella &m = t.fatmov;
    m.SetOrder(1);
    for (; !f.Eof() && f.GetLong("MMCC") == mmcc && f.GetLong("SSSS") == ssss; f.Skip(1)) {
        if (f.IsDeleted())
            continue;
        Documento_margine doc;
        doc.numero = f.GetLong("NUMERO");
        doc.data = f.GetDate("DATA");
        const int causale = f.GetLong("CODCAUSA");
        const bool nota_credito = f.GetTrimString("TIPO_CAUSA").toUpper() == u"N";
        doc.imponibile = f.GetDouble("TIMP");
        doc.iva = f.GetDouble("TIVA");
        doc.totale = f.GetDouble("TGEN");
        const uint32_t testata = f.RecNo();
        // Lines belong to a document by number, date and causal code together; the number alone
        // could match lines of another document. A document without lines is still listed, with
        // cost 0.
        m.Seek(Numero_con_spazi(doc.numero, 6) + doc.data.toString(QStringLiteral("yyyyMMdd")) +
               Numero_con_spazi(causale, 3));
        for (; !m.Eof() && m.GetLong("NUMERO") == doc.numero && m.GetDate("DATA") == doc.data &&
               m.GetLong("CODCAUSA") == causale;
             m.Skip(1)) {
            // Asked before the deleted check, so skipped lines also give the chance to stop.
            // Documents already finished are returned.
            if (abbandona && abbandona())
                return documenti;
            if (m.IsDeleted())
                continue;
            const QString tipo = m.GetTrimString("TIPO").toUpper();
            const QString codice = m.GetTrimString("ARTICOLO").toUpper();
            // Lines of other types, or without a code, carry no cost and do not set senza_costo
            // either.
            if ((tipo != u"A" && tipo != u"M") || codice.isEmpty())
                continue;
            const double costo = tipo == u"A" ? costoArticolo(t, codice)
                                              : costoMezzo(t.mezzitel, codice, m.GetTrimString("TELAIO").toUpper());
            // A line without cost adds nothing to the total, so the margin of a document flagged
            // here comes out too high.
            if (costo == 0)
                doc.senza_costo = true;
            else
                doc.costo += costo * m.GetDouble("QTA");
        }
        // The header is made current again before the loop's Skip, which steps on from wherever
        // the table stands.
        f.Go(testata);
        doc.margine = doc.imponibile - doc.costo;
        // The margin is worked out first and then all five figures change sign: a credit note of
        // 500 taxable with cost 320 is listed as -500, -320 and margin -180, so it offsets
        // invoices in a sum.
        if (nota_credito) {
            doc.totale = -doc.totale;
            doc.imponibile = -doc.imponibile;
            doc.iva = -doc.iva;
            doc.costo = -doc.costo;
            doc.margine = -doc.margine;
        }
        documenti.push_back(doc);
    }
    return documenti;
}

// Holds the contract's tables. The list returned by tabelle() is what the base class gets to see,
// so a table added here has to be added there too.
struct Contratto_comodato::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_COMDET")) {}

    Tabella comodato{QStringLiteral("COMODATO")}, comointe{QStringLiteral("COMOINTE")},
        articoli{QStringLiteral("ARTICOLI")}, clienti{QStringLiteral("CLIENTI")}, fatmov{QStringLiteral("FATMOV")},
        fatture{QStringLiteral("FATTURE")}, mezzitel{QStringLiteral("MEZZITEL")}, tab_cls{QStringLiteral("TAB_CLS")},
        tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")};

    std::vector<Tabella *> tabelle() override
    {
        return {&articoli, &clienti, &comodato, &comointe, &fatmov, &fatture, &mezzitel, &tab_cls, &tab_iva, &tab_mag};
    }
};

namespace {

// Each entry gives name, type, width and decimals. The two decimals of COSTO match the rounding
// applied when an intervention is written.
constexpr std::initializer_list<Campo_lavoro> Campi_comdet = {
    {"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0},  {"DATAINT", 'D', 8, 0},   {"NOTE", 'M', 10, 0},
    {"COSTO", 'N', 15, 2}, {"PUNTA", 'N', 6, 0}, {"ELIMINATO", 'N', 1, 0},
};

} // namespace

Contratto_comodato::Contratto_comodato() : d(std::make_unique<Impl>())
{
    // The tables live in the Impl, which therefore has to exist before the base class is given
    // references to them.
    Usa_testata(*d, d->comodato, d->tab_mag,
                {.file = QStringLiteral("_COMDET.DBF"),
                 .campi = Campi_comdet,
                 .contatore = "N_GARANZIE",
                 .salta_usati = false,
                 .bloccata = QStringLiteral(" Contratto bloccato da altro utente"),
                 .eliminata = QStringLiteral("ATTENZIONE ! Contratto eliminato da un'altra postazione."),
                 .campo = QStringLiteral("ED_CLIENTE")});
}

Contratto_comodato::~Contratto_comodato()
{
    // Closed here because d is destroyed before the base class destructor runs; later, the tables
    // would already be gone.
    Chiudi();
}

// Leggi_testata appends to m_interventi and sets m_avviso only when the customer is missing, so it
// depends on both having been emptied here first.
void Contratto_comodato::Dimentica_testata()
{
    m_dati = {};
    m_interventi.clear();
    m_avviso.clear();
}

bool Contratto_comodato::Carica(int numero, const QDate &data)
{
    if (!d->aperto || numero <= 0 || !data.isValid())
        return false;
    // When nothing is found, the contract already loaded keeps its data.
    const uint32_t record = recordComodato(d->comodato, numero, data);
    return record != 0 && Carica_record(record);
}

void Contratto_comodato::Leggi_testata()
{
    // Expects COMODATO to stand on the contract's record already; nothing is searched for here.
    Tabella &t = d->comodato;
    m_dati.numero = t.GetLong("NUMERO");
    m_dati.data = t.GetDate("DATA");
    m_dati.mmcc = t.GetLong("MMCC");
    m_dati.ssss = t.GetLong("SSSS");
    m_dati.costo_bene = t.GetDouble("COSTOBEN");
    m_dati.costo_installazione = t.GetDouble("COSTOINS");
    m_dati.durata = t.GetTrimString("DURATA");
    m_dati.giorni_ordini = t.GetLong("GGORDINI");
    m_dati.penali = t.GetMemo("PENALI");
    m_dati.note = t.GetMemo("NOTE");
    m_dati.contratto = t.GetTrimString("CONTRATTO");

    Tabella &c = d->clienti;
    c.Refresh();
    c.SetOrder(1);
    // A missing customer only gives a notice and the contract still loads, but Salva refuses it
    // until the customer exists again.
    if (!c.Seek(Numero_con_spazi(m_dati.mmcc, 4) + Numero_con_spazi(m_dati.ssss, 4)) || c.IsDeleted() ||
        c.GetLong("MMCC") != m_dati.mmcc || c.GetLong("SSSS") != m_dati.ssss)
        m_avviso = QStringLiteral("ATTENZIONE ! Cliente inesistente");

    Tabella &i = d->comointe;
    for (const uint32_t r : recordInterventi(i, m_dati.numero, m_dati.data)) {
        i.Go(r);
        // The record number stays with the intervention, so that a later save can tell loaded rows
        // from new ones, which have 0.
        m_interventi.push_back({i.GetDate("DATAINT"), i.GetMemo("NOTE"), i.GetDouble("COSTO"), r, false});
    }
}

bool Contratto_comodato::Scorri(int direzione)
{
    if (!d->aperto || m_record == 0)
        return false;
    Tabella &t = d->comodato;
    t.Refresh();
    t.SetOrder(1);
    // Other lookups may have moved the table, so the step starts from the loaded record again.
    t.Go(m_record);
    t.Skip(direzione < 0 ? -1 : 1);
    // Past either end the walk goes on from the other: next after the last contract is the first.
    if (direzione < 0 && t.Bof())
        t.GoBottom();
    else if (direzione > 0 && t.Eof())
        t.GoTop();
    // Still at the end after wrapping round means that no record is left to show.
    if (t.Eof()) {
        Nuovo();
        Mostra_messaggio(QStringLiteral("Attenzione ! Archivio Contratti vuoto."));
        return false;
    }
    if (t.GetLong("NUMERO") <= 0) {
        Nuovo();
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Archivio Contratto vuoto"));
        return false;
    }
    const uint32_t record = t.RecNo();
    return Carica_record(record);
}

bool Contratto_comodato::Salva(const Dati_comodato &v, const std::vector<Intervento_comodato> &interventi,
                               Esito_comodato &e, const std::function<void(int numero)> &aggiornamento)
{
    e = {};
    if (!d->aperto)
        return false;
    Tabella &comodato = d->comodato, &comointe = d->comointe, &tab_mag = d->tab_mag, &clienti = d->clienti;
    // Decides between rewriting and appending in all the steps below; record and key are then
    // copied so that every step works on the same contract.
    const bool caricato = m_record != 0;
    if (!Modificabile(e))
        return false;
    const uint32_t record = m_record;
    // A loaded contract keeps its key.
    int numero = caricato ? m_dati.numero : v.numero;
    const QDate data = caricato ? m_dati.data : v.data;
    bool numero_assegnato = false;

    // Used twice: among the first checks, for an early answer, and again under the lock, where
    // another workstation can no longer take the number in between.
    const auto numeroTipato = [&] {
        return Numero_tipato(
            e, numero, [&] { return recordComodato(comodato, numero, data); },
            QStringLiteral("ATTENZIONE ! Contratto già presente in archivio"),
            QStringLiteral("ATTENZIONE ! N° Contratto maggiore di quello esistente in tabella"));
    };

    Passi_registrazione passi;
    passi.controlli = [&] {
        if (!data.isValid())
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Inserire la data del contratto"), QStringLiteral("ME_DATA"));
        if (v.mmcc == 0 || v.ssss == 0)
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Selezionare il cliente"), QStringLiteral("AE_MMCC"));
        clienti.Refresh();
        clienti.SetOrder(1);
        if (!clienti.Seek(Numero_con_spazi(v.mmcc, 4) + Numero_con_spazi(v.ssss, 4)) || clienti.IsDeleted() ||
            clienti.GetLong("MMCC") != v.mmcc || clienti.GetLong("SSSS") != v.ssss ||
            (caricato && (v.mmcc != m_dati.mmcc || v.ssss != m_dati.ssss)))
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! Cliente errato"), QStringLiteral("AE_MMCC"));
        if (!numeroTipato())
            return false;
        // Rows marked as deleted may lack a date, since they will not be written.
        for (const Intervento_comodato &i : interventi)
            if (!i.eliminato && !i.data.isValid())
                return Rifiuta(e, QStringLiteral("ATTENZIONE ! Intervento con data non specificata."),
                               QStringLiteral("DBG_INT"));
        return true;
    };
    // A new contract is guarded by the counter's record, not the whole
    // COMODATO table: the number is taken and the contract written with the
    // counter in one journaled registration, so none is lost or doubled.
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        if (caricato)
            blocchi.Record(comodato, record);
        blocchi.Tabella_intera(comointe);
        if (!caricato)
            blocchi.Record(tab_mag, 1);
    };
    passi.numero = [&] {
        if (caricato)
            return Ancora_viva(e, numero, data);
        // A typed number, looked for again under the counter's lock.
        if (numero > 0)
            return numeroTipato();
        // With the counter at 41 the new contract gets 42. Above 999999 the number would no longer
        // fit the six places it has in the key.
        numero = Contatore() + 1;
        if (numero > 999999)
            return Rifiuta(e, QStringLiteral("ATTENZIONE ! N° Contratto maggiore di 999999."),
                           QStringLiteral("AE_NUMERO"));
        // Only a number taken from the counter moves the counter on; a typed one leaves it as it
        // is.
        numero_assegnato = true;
        return true;
    };
    passi.documento = QStringLiteral("Contratto di comodato");
    passi.nome_documento = [&] {
        return QStringLiteral("Contratto n° ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
    };
    // Stays the loaded record on a rewrite and becomes the appended one for a new contract.
    uint32_t scritto = record;
    passi.scrivi = [&](Registrazione &reg) {
        if (aggiornamento)
            aggiornamento(numero);
        // The contract first: no intervention exists without it.
        if (caricato) {
            comodato.Go(record);
            // Must come before the first Replace, so that the old contents can be restored if the
            // registration is undone.
            reg.Prima_di_modificare(comodato);
        } else {
            reg.Accoda(comodato);
            // The key is written only on a new record; a loaded contract already has it.
            comodato.ReplaceDouble("NUMERO", numero);
            comodato.ReplaceDate("DATA", data);
        }
        comodato.ReplaceDouble("MMCC", v.mmcc);
        comodato.ReplaceDouble("SSSS", v.ssss);
        comodato.ReplaceDouble("COSTOBEN", Arrotonda(2, v.costo_bene));
        comodato.ReplaceDouble("COSTOINS", Arrotonda(2, v.costo_installazione));
        comodato.ReplaceString("DURATA", v.durata);
        comodato.ReplaceDouble("GGORDINI", v.giorni_ordini);
        comodato.ReplaceMemo("PENALI", v.penali);
        comodato.ReplaceMemo("NOTE", v.note);
        comodato.ReplaceString("CONTRATTO", v.contratto.trimmed());
        comodato.Commit();
        Rileggi_dopo_commit(comodato);
        scritto = comodato.RecNo();
        // A failed counter write makes the whole step fail, so a contract is not kept with a
        // number the counter does not know.
        if (numero_assegnato && !Scrivi_contatore(tab_mag, 1, "N_GARANZIE", numero))
            return false;

        // A new contract has no earlier rows, so none are looked up. After the checks only a
        // deleted intervention can lack a valid date, and the first callback singles those out.
        Scrivi_righe_testata(
            reg, comointe, caricato ? recordInterventi(comointe, numero, data) : std::vector<uint32_t>{}, interventi,
            [](const Intervento_comodato &i) { return !i.data.isValid(); },
            [&](Tabella &t, const Intervento_comodato &i) { scriviIntervento(t, numero, data, i); });
        return true;
    };
    return Registra_testata(passi, e, numero, scritto);
}

bool Contratto_comodato::Elimina(Esito_comodato &e)
{
    e = {};
    Tabella &comodato = d->comodato, &comointe = d->comointe;
    // The callbacks use these copies and not m_dati, which Dimentica_testata empties.
    const int numero = m_dati.numero;
    const QDate data = m_dati.data;
    const uint32_t record = m_record;
    return Elimina_testata({.numero = numero,
                            .data = data,
                            .documento = QStringLiteral("Eliminazione Contratto n° ") + QString::number(numero) +
                                         QStringLiteral(" del ") + Data_testo(data),
                            .blocchi =
                                [&](Blocchi_documento &blocchi) {
                                    // The same locks as for saving a loaded contract, in the same
                                    // order, so that a save and a deletion cannot block each
                                    // other.
                                    blocchi.Record(comodato, record);
                                    blocchi.Tabella_intera(comointe);
                                },
                            .righe =
                                [&](Registrazione &reg) {
                                    // The list of records is complete before the first deletion.
                                    // This callback deals with the interventions only.
                                    for (const uint32_t r : recordInterventi(comointe, numero, data))
                                        Elimina_record_documento(reg, comointe, r);
                                }},
                           e);
}

std::vector<Documento_margine> Contratto_comodato::Documenti_cliente(int mmcc, int ssss,
                                                                     const std::function<bool()> &abbandona)
{
    if (!d->aperto)
        return {};
    // The tables must follow the member order of Tabelle_margine: they all have the same type, so
    // a swap would compile unnoticed.
    return Margini_documenti_cliente(
        {d->fatture, d->fatmov, d->articoli, d->mezzitel, d->tab_cls, d->tab_iva, d->tab_mag}, mmcc, ssss, abbandona);
}

} // namespace vorn
