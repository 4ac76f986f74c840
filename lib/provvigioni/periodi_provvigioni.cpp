/*
 * Keeps the monthly commission records of the agents: finds the periods around a chosen month,
 * decides whether that month may be paid, and stores or deletes periods. Leggi_periodi_agente
 * gathers the neighbours, and Verifica_periodo_pagamento turns them into a verdict with its text,
 * without touching the table. The two writing functions share one pattern: lock the whole table,
 * refresh it, find the records under that lock, then write inside one posting. The lookups go
 * through scorriAgente, which relies on the index being ordered by agent and, for the neighbours,
 * by period.
 */
#include "lib/provvigioni/periodi_provvigioni.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "platform/table/table_error.h"

#include <functional>

namespace vorn {

namespace {

// The year weighs 100 so that periods compare as plain integers across years: December 2023 is
// 202312, below January 2024 at 202401.
int chiavePeriodo(int anno, int mese)
{
    return anno * 100 + mese;
}

// The agent's live records in key order, each given to trova until it
// answers true: that record, 0 when none did.
template <class F> uint32_t scorriAgente(Tabella &agetot, int agente, F &&trova)
{
    // The soft seek lands on the first key at or after the agent, and the loop condition then
    // rejects a different agent. Soft seek is switched off again before the walk. A trova that
    // keeps answering false makes this a visit to all the agent's live records.
    agetot.SetOrder(1);
    agetot.SetSoftSeek(true);
    agetot.Seek(Numero_con_spazi(agente, 4));
    agetot.SetSoftSeek(false);
    for (; !agetot.Eof() && agetot.GetInteger("AGENTE") == agente; agetot.Skip(1))
        if (!agetot.IsDeleted() && trova())
            return agetot.RecNo();
    return 0;
}

// The record of the agent's month, read under the caller's lock; 0 none.
uint32_t cercaPeriodo(Tabella &agetot, int agente, int anno, int mese)
{
    return scorriAgente(agetot, agente,
                        [&] { return agetot.GetInteger("ANNO") == anno && agetot.GetInteger("MESE") == mese; });
}

// The whole of AGETOT locked into blocchi; false, errore set, when others
// hold it.
bool prendiAgetot(Blocchi_documento &blocchi, Tabella &agetot, QString &errore)
{
    blocchi.Tabella_intera(agetot);
    if (blocchi.Prendi())
        return true;
    errore = QStringLiteral("Tabella AGETOT.DBF in uso da altri utenti.");
    return false;
}

// The writes of scrivi posted as nome: conta, or -1 when they fail (errore
// set on a table error).
int registraAgetot(const QString &nome, int conta, QString &errore, const std::function<void(Registrazione &)> &scrivi)
{
    // The count is only passed through, so the caller works it out beforehand, and it is returned
    // only once the posting has closed. On a table error the posting is undone before the message
    // is copied.
    Registrazione reg;
    if (!reg.Inizia(nome, Sessione_corrente().Area_1))
        return -1;
    try {
        scrivi(reg);
    } catch (const TableError &e) {
        reg.Annulla(false);
        errore = QString::fromStdString(e.what());
        return -1;
    }
    if (!reg.Termina())
        return -1;
    return conta;
}

void scriviPeriodo(Tabella &a, const Periodo_provvigioni &p)
{
    a.ReplaceDouble("AGENTE", p.agente);
    a.ReplaceDouble("ANNO", p.anno);
    a.ReplaceDouble("MESE", p.mese);
    a.ReplaceDouble("NDOC", p.ndoc);
    // The amounts are rounded to two decimals on writing; the agent, year, month and document
    // count above go in as they are.
    const std::pair<const char *, double> importi[] = {
        {"TDOC", p.tdoc},     {"TNET", p.tnet},     {"TPRO", p.tpro}, {"TPRM", p.tprm},
        {"TPRS", p.tprs},     {"TNES", p.tnes},     {"TPMS", p.tpms}, {"TG_PRO", p.tg_pro},
        {"TG_PME", p.tg_pme}, {"TRPR", p.trpr},     {"TGEN", p.tgen}, {"TSCA", p.tsca},
        {"TSSP", p.tssp},     {"TG_PRN", p.tg_prn}, {"TPAG", p.tpag}, {"TRES", p.tres}};
    for (const auto &[campo, valore] : importi)
        a.ReplaceDouble(campo, Arrotonda(2, valore));
}

} // namespace

QString Testo_periodo(int anno, int mese)
{
    return Nome_mese(mese) + u' ' + Numero_con_zeri(anno, 4);
}

Periodi_agente Leggi_periodi_agente(Tabella &agetot, int agente, int anno, int mese)
{
    Periodi_agente p;
    agetot.Refresh();
    const int scelto = chiavePeriodo(anno, mese);
    // Records arrive in ascending period order, so the first later one is kept, while each earlier
    // one overwrites the last. With January, February and May 2024 stored and March chosen, the
    // result is February before, May after and scelto 0. The callback returns false throughout so
    // that the walk doesn't stop early.
    scorriAgente(agetot, agente, [&] {
        const int a = agetot.GetInteger("ANNO"), m = agetot.GetInteger("MESE");
        const int k = chiavePeriodo(a, m);
        if (k == scelto) {
            p.scelto = agetot.RecNo();
        } else if (k > scelto) {
            if (p.anno_dopo == 0) {
                p.anno_dopo = a;
                p.mese_dopo = m;
            }
        } else {
            p.anno_prima = a;
            p.mese_prima = m;
        }
        return false;
    });
    return p;
}

Verifica_pagamento Verifica_periodo_pagamento(const Periodi_agente &p, int anno, int mese)
{
    Verifica_pagamento v;
    const QString scelto = Testo_periodo(anno, mese);
    const QString prima = p.anno_prima ? Testo_periodo(p.anno_prima, p.mese_prima) : QString();
    const QString dopo = p.anno_dopo ? Testo_periodo(p.anno_dopo, p.mese_dopo) : QString();
    const QString elaborare = QStringLiteral("PERIODO DA ELABORARE : ") + scelto + QStringLiteral("\n\n");
    const QString gia = QStringLiteral("Il periodo è stato già elaborato.\n\n");
    const QString proseguire = QStringLiteral("Si è sicuri di proseguire con l'operazione di pagamento ?");
    const QString impossibile = QStringLiteral("Impossibile effettuare operazioni di pagamento in presenza\n"
                                               "di dati consolidati in un periodo successivo.");
    // January needs its own case, since mese - 1 would be 0: for January 2024 the consecutive
    // period is December 2023.
    const bool consecutivo = p.anno_prima && ((p.anno_prima == anno && p.mese_prima == mese - 1) ||
                                              (mese == 1 && p.anno_prima == anno - 1 && p.mese_prima == 12));
    // A later period refuses the payment whatever else is stored; only the wording depends on the
    // chosen and earlier periods. Past this block no later period exists.
    if (p.anno_dopo) {
        v.esito = Verifica_pagamento::Esito::Rifiuto;
        if (!p.scelto)
            v.testo = QStringLiteral("ATTENZIONE !\n\nPeriodo successivo elaborato a ") + dopo +
                      QStringLiteral("\n\n") + elaborare + impossibile;
        else if (p.anno_prima)
            v.testo = QStringLiteral("ATTENZIONE !\n\nPeriodo precedente elaborato a ") + prima +
                      QStringLiteral("\nPeriodo successivo elaborato a ") + dopo + QStringLiteral("\n\n") + elaborare +
                      gia + impossibile;
        else
            v.testo = QStringLiteral("ATTENZIONE !\n\nPeriodo successivo elaborato a ") + dopo +
                      QStringLiteral("\n\n") + elaborare + gia + impossibile;
        return v;
    }
    // With no earlier period, or with the month just before, v keeps its default: Seleziona and an
    // empty text.
    if (!p.scelto) {
        if (p.anno_prima && !consecutivo) {
            v.esito = Verifica_pagamento::Esito::Domanda;
            v.testo = QStringLiteral("ATTENZIONE !\n\nUltimo periodo elaborato a ") + prima + QStringLiteral("\n\n") +
                      elaborare + QStringLiteral("I due periodi non sono consecutivi.\n\n") + proseguire;
        }
        return v;
    }
    // A month already consolidated asks for confirmation even when it directly follows the earlier
    // period.
    v.esito = Verifica_pagamento::Esito::Domanda;
    v.testo = p.anno_prima ? QStringLiteral("ATTENZIONE !\n\nUltimo periodo elaborato a ") + prima +
                                 QStringLiteral("\n\n") + elaborare + gia + proseguire
                           : QStringLiteral("ATTENZIONE !\n\n") + elaborare + gia + proseguire;
    return v;
}

int Consolida_periodi(Tabella &agetot, const std::vector<Periodo_provvigioni> &periodi, QString &errore)
{
    errore.clear();
    // An empty list is a success with nothing written, and takes no lock.
    if (periodi.empty())
        return 0;
    // Declared at function level so that the lock object outlives the posting below.
    Blocchi_documento blocchi;
    if (!prendiAgetot(blocchi, agetot, errore))
        return -1;
    return registraAgetot(QStringLiteral("Consolidamento provvigioni"), int(periodi.size()), errore,
                          [&](Registrazione &reg) {
                              // The refresh comes after the lock, so that the lookup works on the
                              // table as it stands once others can't change it.
                              agetot.Refresh();
                              for (const Periodo_provvigioni &p : periodi) {
                                  // The lookup is repeated for each period because the previous
                                  // turn may have appended a record and has moved the cursor.
                                  if (const uint32_t rec = cercaPeriodo(agetot, p.agente, p.anno, p.mese)) {
                                      agetot.Go(rec);
                                      // An existing record is shown to the posting before its
                                      // fields change; a new one is created through the posting
                                      // itself.
                                      reg.Prima_di_modificare(agetot);
                                  } else {
                                      reg.Accoda(agetot);
                                  }
                                  scriviPeriodo(agetot, p);
                                  agetot.Commit();
                                  Rileggi_dopo_commit(agetot);
                              }
                          });
}

int Elimina_periodi(Tabella &agetot, int agente, int anno, int mese, QString &errore)
{
    errore.clear();
    Blocchi_documento blocchi;
    if (!prendiAgetot(blocchi, agetot, errore))
        return -1;
    agetot.Refresh();
    std::vector<uint32_t> record;
    // Record numbers are collected first and deleted afterwards, so deletions can't disturb the
    // indexed walk. From March 2024, the records of 202403, 202404 and 202501 are taken and 202402
    // stays.
    scorriAgente(agetot, agente, [&] {
        if (chiavePeriodo(agetot.GetInteger("ANNO"), agetot.GetInteger("MESE")) >= chiavePeriodo(anno, mese))
            record.push_back(agetot.RecNo());
        return false;
    });
    // Finding nothing to delete returns 0, which is distinct from the -1 of a failure, and opens
    // no posting.
    if (record.empty())
        return 0;
    return registraAgetot(QStringLiteral("Eliminazione periodo provvigioni"), int(record.size()), errore,
                          [&](Registrazione &reg) {
                              for (uint32_t r : record)
                                  Elimina_record_documento(reg, agetot, r);
                          });
}

} // namespace vorn
