/*
 * Fills a work table with the commission instalments that match a request, switches their marks
 * there, and writes the changed ones back to the archive. The work table is opened first, then
 * filled by the selection, which keeps beside each row its archive record number and an O_ copy of
 * the six editable values. Edits touch only the work table and raise MODIFICA. Saving compares
 * current values with the O_ copies and writes a row only if the archive record still holds what
 * was selected.
 */
#include "lib/provvigioni/gestione_maturato.h"
#include "lib/provvigioni/scrittura_record.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <map>

namespace vorn {

namespace {

// The editable values of an instalment, as texts (dates dd.mm.yyyy).
struct Valori_gestione
{
    QString incasso, insoluto, stampare, desctipo, pagata, datapag;
    // Member by member over the six texts; saving relies on it both to find rows that really
    // changed and to check that the archive did not.
    bool operator==(const Valori_gestione &) const = default;
};

// One reader for three sources: with an empty prefix the current values of a work row or of an
// archive record, with "O_" the values at selection. The order of the list must follow that of the
// struct's members, as nothing else ties them together.
Valori_gestione valoriDa(const Tabella &t, const char *prefisso)
{
    auto campo = [prefisso](const char *c) { return QByteArray(prefisso) + c; };
    auto data = [&](const char *c) { return Data_testo(t.GetDate(campo(c).constData())); };
    auto testo = [&](const char *c) { return t.GetTrimString(campo(c).constData()); };
    return {data("INCASSO"), testo("INSOLUTO"), testo("STAMPARE"), testo("DESCTIPO"), testo("PAGATA"), data("DATAPAG")};
}

QString dtos(const QDate &d)
{
    // As yyyyMMdd, text order is date order; a missing date becomes the empty string, which sorts
    // before every date.
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

bool dentro(const QDate &d, const QString &da, const QString &a)
{
    const QString x = dtos(d);
    // An empty lower limit is open and lets undated rows through; with a lower limit set, an
    // undated row is refused, as "" sorts before it. The upper limit is not open when empty: then
    // only undated rows pass.
    return (da.isEmpty() || x >= da) && x <= a;
}

QString nomeRata(const Tabella &t)
{
    return QStringLiteral("Documento n° ") + QString::number(t.GetLong("NUMERO")) + QStringLiteral(" del ") +
           Data_testo(t.GetDate("DATA")) + QStringLiteral(" rata ") + QString::number(t.GetInteger("N_RATA"));
}

} // namespace

bool Apri_lavoro_gestione_maturato(Tabella &lavoro)
{
    lavoro.Imposta_nome(QStringLiteral("_MATURA"));
    if (!Apri_tabella_lavoro(
            lavoro, QStringLiteral("_MATURA"),
            {{"AGENTE", 'N', 4, 0},    {"SCADENZA", 'D', 8, 0},   {"TIPOSCAD", 'N', 2, 0},   {"DESCTIPO", 'C', 15, 0},
             {"DATA", 'D', 8, 0},      {"NUMERO", 'N', 6, 0},     {"T_FATTURA", 'N', 15, 2}, {"T_MERA", 'N', 15, 2},
             {"T_PROV", 'N', 15, 2},   {"N_RATA", 'N', 2, 0},     {"T_RATA", 'N', 15, 2},    {"T_PROVRATA", 'N', 15, 2},
             {"MMCC_CLI", 'N', 4, 0},  {"SSSS_CLI", 'N', 4, 0},   {"CAUSAM", 'C', 3, 0},     {"STAMPARE", 'C', 1, 0},
             {"INCASSO", 'D', 8, 0},   {"INSOLUTO", 'C', 1, 0},   {"PUNTA", 'N', 6, 0},      {"MODIFICA", 'N', 1, 0},
             {"CLIENTE", 'C', 30, 0},  {"PAGATA", 'C', 1, 0},     {"DESCAGE", 'C', 30, 0},   {"DATAPAG", 'D', 8, 0},
             {"O_INCASSO", 'D', 8, 0}, {"O_INSOLUTO", 'C', 1, 0}, {"O_STAMPARE", 'C', 1, 0}, {"O_DESCTIPO", 'C', 15, 0},
             {"O_PAGATA", 'C', 1, 0},  {"O_DATAPAG", 'D', 8, 0}}))
        return false;
    const QDir c(Sessione_corrente().Area_comune_2);
    try {
        // The order numbers follow the creation order: 1 by due date, 2 by number, 3 by customer
        // name.
        lavoro.Index(c.filePath(QStringLiteral("_MATURAS.NTX")).toStdString(), QStringLiteral("DTOS(SCADENZA)"));
        lavoro.Index(c.filePath(QStringLiteral("_MATURAN.NTX")).toStdString(),
                     QStringLiteral("STR(NUMERO,6)+DTOS(DATA)+DTOS(SCADENZA)"));
        lavoro.Index(c.filePath(QStringLiteral("_MATURAC.NTX")).toStdString(),
                     QStringLiteral("UPPER(CLIENTE)+DTOS(SCADENZA)"));
        lavoro.SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

int Seleziona_gestione_maturato(const Richiesta_gestione_maturato &r, Tabella &maturato, Tabella &agenti,
                                Tabella &clienti, Tabella &lavoro, const Passo_gestione_maturato &passo)
{
    lavoro.SetOrder(0);
    lavoro.Zap();
    // The customer key can be sought only with both parts given. With one part alone the rows are
    // still filtered on both, so 12 and 0 takes only rows whose codes are exactly 12 and 0.
    const bool per_cliente = r.mmcc >= 1 && r.ssss >= 1;
    const bool filtro_cliente = r.mmcc > 0 || r.ssss > 0;
    maturato.Refresh();
    // By customer on MATURATC (order 4), by agent on order 1, else by number.
    maturato.SetOrder(per_cliente ? 4 : r.agente > 0 ? 1 : 2);
    // A soft seek stops on the next higher key when the exact one is missing: from number 100,
    // with 103 the first present, the scan starts at 103 instead of at end of file.
    maturato.SetSoftSeek(true);
    if (per_cliente)
        maturato.Seek(Numero_con_spazi(r.mmcc, 4) + Numero_con_spazi(r.ssss, 4));
    else if (r.agente > 0)
        maturato.Seek(Numero_con_spazi(r.agente, 4));
    else
        maturato.Seek(Numero_con_spazi(r.numero_da, 6));
    maturato.SetSoftSeek(false);
    std::map<std::pair<int, int>, QString> nomi_clienti;
    std::map<int, QString> nomi_agenti;
    clienti.SetOrder(1);
    // The rows go in without their indexes, rebuilt once at the end.
    std::vector<std::pair<QString, QString>> indici;
    // File names and keys are noted before the indexes are closed; rebuilding them in this
    // sequence keeps the order numbers.
    for (int k = 1; k <= lavoro.IndexCount(); ++k)
        indici.emplace_back(lavoro.IndexFile(k), lavoro.IndexKey(k));
    lavoro.CloseIndexes();
    int prese = 0;
    bool fermato = false;
    for (; !maturato.Eof(); maturato.Skip()) {
        const int numero = int(maturato.GetLong("NUMERO"));
        const int agente = maturato.GetInteger("AGENTE");
        // Called for each row read, before any filter, so progress also moves over rows that are
        // not taken; true stops the scan.
        if (passo && passo(numero, maturato.GetDate("DATA"))) {
            fermato = true;
            break;
        }
        const int mmcc = maturato.GetInteger("MMCC_CLI"), ssss = maturato.GetInteger("SSSS_CLI");
        // The rows come in key order, so the first one outside the sought customer, agent or
        // number range ends the scan.
        if (per_cliente) {
            if (mmcc != r.mmcc || ssss != r.ssss)
                break;
        } else if (r.agente > 0) {
            if (agente != r.agente)
                break;
        } else if (numero > r.numero_a) {
            break;
        }
        // In customer or agent order a number out of range says nothing about the rows that
        // follow, so it only skips the row. The agent is tested again here because a scan by
        // customer has not looked at it.
        if (numero < r.numero_da || numero > r.numero_a || !dentro(maturato.GetDate("DATA"), r.dal, r.al) ||
            !dentro(maturato.GetDate("SCADENZA"), r.scadenza_dal, r.scadenza_al) ||
            (r.agente > 0 && agente != r.agente) || (filtro_cliente && (mmcc != r.mmcc || ssss != r.ssss)))
            continue;
        // A non-blank STAMPARE means still to accrue. Payment prevails over it: a row with both
        // marks is taken only by Tutte and Pagate.
        const bool da_maturare = !maturato.GetTrimString("STAMPARE").isEmpty();
        const bool pagata = maturato.GetTrimString("PAGATA").toUpper() == u"S";
        bool presa = true;
        switch (r.tipo) {
        case Tipo_gestione_maturato::Tutte:
            break;
        case Tipo_gestione_maturato::Da_maturare:
            presa = da_maturare && !pagata;
            break;
        case Tipo_gestione_maturato::Maturate:
            presa = !da_maturare && !pagata;
            break;
        case Tipo_gestione_maturato::Maturate_e_da_maturare:
            presa = !pagata;
            break;
        case Tipo_gestione_maturato::Pagate:
            presa = pagata;
            break;
        }
        if (!presa)
            continue;
        // Each customer is sought once; a failed search leaves an empty name in the map and is not
        // repeated.
        auto [ic, nuovo_cliente] = nomi_clienti.try_emplace({mmcc, ssss});
        if (nuovo_cliente && clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
            ic->second = clienti.GetTrimString("RAG_SOC");
        auto [ia, nuovo_agente] = nomi_agenti.try_emplace(agente);
        // The agent code is used as the record number in the agents table, hence the range check
        // before Go. A deleted agent gives an empty name.
        if (nuovo_agente && agente > 0 && uint32_t(agente) <= agenti.RecCount()) {
            agenti.Go(uint32_t(agente));
            if (!agenti.IsDeleted())
                ia->second = agenti.GetTrimString("NOMINATIVO");
        }
        lavoro.AppendBlank();
        Copia_record(lavoro, maturato, false);
        // The way back to the archive record when saving.
        lavoro.ReplaceDouble("PUNTA", maturato.RecNo());
        lavoro.ReplaceString("CLIENTE", ic->second);
        lavoro.ReplaceString("DESCAGE", ia->second);
        // The O_ copies are the reference for saving and must not be altered by edits.
        lavoro.ReplaceDate("O_INCASSO", maturato.GetDate("INCASSO"));
        lavoro.ReplaceString("O_INSOLUTO", maturato.GetTrimString("INSOLUTO"));
        lavoro.ReplaceString("O_STAMPARE", maturato.GetTrimString("STAMPARE"));
        lavoro.ReplaceString("O_DESCTIPO", maturato.GetTrimString("DESCTIPO"));
        lavoro.ReplaceString("O_PAGATA", maturato.GetTrimString("PAGATA"));
        lavoro.ReplaceDate("O_DATAPAG", maturato.GetDate("DATAPAG"));
        lavoro.Commit();
        ++prese;
    }
    // Also done after a stop, so the rows taken so far stay usable although the result is -1.
    for (const auto &[file, chiave] : indici)
        lavoro.Index(file.toStdString(), chiave);
    lavoro.SetOrder(1);
    lavoro.GoTop();
    return fermato ? -1 : prese;
}

// Returns true only if the current row was changed. A refusal leaves the message empty, except
// when the accrual mark of a paid row is touched.
bool Cambia_segno_maturato(Tabella &lavoro, const QString &campo, QString &messaggio)
{
    messaggio.clear();
    if (lavoro.Eof())
        return false;
    const bool pagata = lavoro.GetTrimString("PAGATA").toUpper() == u"S";
    if (campo == u"PAGATA") {
        // Only an accrued instalment, with STAMPARE blank, can have its payment mark switched.
        if (!lavoro.GetTrimString("STAMPARE").isEmpty())
            return false;
        lavoro.ReplaceString("PAGATA", pagata ? QString() : QStringLiteral("S"));
        // Removing the payment also drops its date; setting it leaves DATAPAG as it is.
        if (pagata)
            lavoro.ReplaceDate("DATAPAG", {});
    } else if (campo == u"STAMPARE") {
        // A paid commission is accrued: its mark goes back only once unpaid.
        if (pagata) {
            messaggio = QStringLiteral("ATTENZIONE !\n\nProvvigione già PAGATA.\nTogliere prima il pagamento.");
            return false;
        }
        lavoro.ReplaceString("STAMPARE", lavoro.GetTrimString("STAMPARE") == u"*" ? QString() : QStringLiteral("*"));
    } else if (campo == u"INSOLUTO") {
        // Only due type 3 can be marked unpaid; DESCTIPO changes together with the mark.
        if (lavoro.GetInteger("TIPOSCAD") != 3)
            return false;
        const bool insoluto = lavoro.GetTrimString("INSOLUTO").toUpper() != u"S";
        lavoro.ReplaceString("INSOLUTO", insoluto ? QStringLiteral("S") : QString());
        lavoro.ReplaceString("DESCTIPO", insoluto ? QStringLiteral("Insoluto") : QStringLiteral("Ric. Bancaria"));
    } else {
        return false;
    }
    // Stays 1 even if a second switch restores the old value; saving then finds no difference and
    // passes over the row.
    lavoro.ReplaceDouble("MODIFICA", 1);
    lavoro.Commit();
    return true;
}

// A row that cannot be written is listed in saltate and the others go on. The O_ copies and
// MODIFICA are not renewed here, so select again before editing and saving the same rows further.
Esito_gestione_maturato Salva_gestione_maturato(Tabella &maturato, Tabella &lavoro)
{
    Esito_gestione_maturato esito;
    lavoro.Commit();
    const int ordine = lavoro.IndexOrd();
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip()) {
        // Clamped at 0 because a negative value would turn into a huge unsigned record number.
        const uint32_t punta = uint32_t(std::max(0, lavoro.GetInteger("PUNTA")));
        if (lavoro.GetInteger("MODIFICA") != 1 || punta == 0)
            continue;
        const Valori_gestione nuovi = valoriDa(lavoro, ""), letti = valoriDa(lavoro, "O_");
        if (nuovi == letti)
            continue;
        const QString nome = nomeRata(lavoro);
        // Read again under the lock: the same instalment, as it was selected.
        const Esito_scrittura e = Scrivi_record_bloccato(
            maturato, punta, QStringLiteral("Gestione maturato ") + nome,
            [&lavoro, &letti](const Tabella &m) {
                // The record number alone does not prove identity, so agent, number, date and
                // instalment must match too, and the six values must equal those selected: a
                // change made meanwhile by someone else is not overwritten.
                return m.GetInteger("AGENTE") == lavoro.GetInteger("AGENTE") &&
                       m.GetLong("NUMERO") == lavoro.GetLong("NUMERO") && m.GetDate("DATA") == lavoro.GetDate("DATA") &&
                       m.GetInteger("N_RATA") == lavoro.GetInteger("N_RATA") && valoriDa(m, "") == letti;
            },
            [&nuovi, &letti](Tabella &m) {
                // Reverses the dd.mm.yyyy text; an empty text gives an invalid date, as used above
                // to clear DATAPAG.
                auto data = [](const QString &t) { return QDate::fromString(t, QStringLiteral("dd.MM.yyyy")); };
                // Only the fields that differ are replaced.
                if (nuovi.incasso != letti.incasso)
                    m.ReplaceDate("INCASSO", data(nuovi.incasso));
                if (nuovi.insoluto != letti.insoluto)
                    m.ReplaceString("INSOLUTO", nuovi.insoluto);
                if (nuovi.stampare != letti.stampare)
                    m.ReplaceString("STAMPARE", nuovi.stampare);
                if (nuovi.desctipo != letti.desctipo)
                    m.ReplaceString("DESCTIPO", nuovi.desctipo);
                if (nuovi.pagata != letti.pagata)
                    m.ReplaceString("PAGATA", nuovi.pagata);
                if (nuovi.datapag != letti.datapag)
                    m.ReplaceDate("DATAPAG", data(nuovi.datapag));
            });
        if (e != Esito_scrittura::Scritto) {
            esito.saltate << nome;
            continue;
        }
        ++esito.scritte;
    }
    lavoro.SetOrder(ordine);
    lavoro.GoTop();
    return esito;
}

} // namespace vorn
