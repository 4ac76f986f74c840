#include "lib/statistiche/fatturati/sostituzione_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/table_error.h"

#include <algorithm>

namespace vorn {

bool Dati_sostituzione::Vuota() const
{
    return status.trimmed().isEmpty() && categoria.trimmed().isEmpty() && gruppo.trimmed().isEmpty() && zona <= 0;
}

namespace {

QString nome_cliente(const Cliente_da_sostituire &c)
{
    return QStringLiteral("%1/%2 %3").arg(c.mmcc).arg(c.ssss).arg(c.nome.trimmed());
}

// The locks taken, released on every way out.
struct Blocchi_tenuti
{
    Tabella &tabella;
    std::vector<uint32_t> record;
    ~Blocchi_tenuti()
    {
        for (uint32_t r : record)
            tabella.Unlock(r);
    }
};

} // namespace

Esito_sostituzione Sostituisci_dati_clienti(Tabella &clienti, std::vector<Cliente_da_sostituire> elenco,
                                            const Dati_sostituzione &dati, Operazione_lunga &op)
{
    Esito_sostituzione esito;
    const QString status = dati.status.trimmed(), categoria = dati.categoria.trimmed(), gruppo = dati.gruppo.trimmed();
    std::erase_if(elenco, [](const Cliente_da_sostituire &c) { return c.record == 0; });
    std::sort(elenco.begin(), elenco.end(),
              [](const Cliente_da_sostituire &a, const Cliente_da_sostituire &b) { return a.record < b.record; });
    elenco.erase(std::unique(elenco.begin(), elenco.end(),
                             [](const Cliente_da_sostituire &a, const Cliente_da_sostituire &b) {
                                 return a.record == b.record;
                             }),
                 elenco.end());
    const int passi = int(elenco.size()) * 2;
    int passo = 0;

    // Every lock before the bracket, in record order; each customer read
    // again under its lock.
    Blocchi_tenuti tenuti{clienti, {}};
    std::vector<const Cliente_da_sostituire *> da_scrivere;
    clienti.Refresh();
    for (const Cliente_da_sostituire &c : elenco) {
        if (op.abbandonato()) {
            esito.stato = Esito_sostituzione::Stato::Abbandonata;
            return esito;
        }
        op.progresso(++passo, passi);
        if (c.record > clienti.RecCount() || !Blocca_record(clienti, c.record)) {
            esito.saltati << nome_cliente(c);
            continue;
        }
        tenuti.record.push_back(c.record);
        clienti.Go(c.record);
        if (clienti.Eof() || clienti.IsDeleted() || clienti.GetInteger("MMCC") != c.mmcc ||
            clienti.GetInteger("SSSS") != c.ssss) {
            esito.saltati << nome_cliente(c);
            continue;
        }
        da_scrivere.push_back(&c);
    }

    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Sostituzione dati clienti"), Sessione_corrente().Area_1)) {
        esito.stato = Esito_sostituzione::Stato::Errore;
        return esito;
    }
    try {
        for (const Cliente_da_sostituire *c : da_scrivere) {
            if (op.abbandonato()) {
                reg.Annulla(false);
                esito.stato = Esito_sostituzione::Stato::Abbandonata;
                return esito;
            }
            op.progresso(++passo, passi);
            clienti.Go(c->record);
            const bool cambia = (!categoria.isEmpty() && clienti.GetTrimString("CATEGORIA") != categoria) ||
                                (!status.isEmpty() && clienti.GetTrimString("STATUS") != status) ||
                                (!gruppo.isEmpty() && clienti.GetTrimString("GRUPPO") != gruppo) ||
                                (dati.zona > 0 && clienti.GetInteger("COD_ZON") != dati.zona);
            if (cambia) {
                reg.Prima_di_modificare(clienti);
                if (!categoria.isEmpty())
                    clienti.ReplaceString("CATEGORIA", categoria);
                if (!status.isEmpty())
                    clienti.ReplaceString("STATUS", status);
                if (!gruppo.isEmpty())
                    clienti.ReplaceString("GRUPPO", gruppo);
                if (dati.zona > 0)
                    clienti.ReplaceDouble("COD_ZON", dati.zona);
                clienti.Commit();
            }
            ++esito.aggiornati;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        esito.stato = Esito_sostituzione::Stato::Errore;
        esito.errore = QString::fromStdString(e.what());
        esito.aggiornati = 0;
        return esito;
    }
    if (!reg.Termina()) {
        esito.stato = Esito_sostituzione::Stato::Errore;
        esito.aggiornati = 0;
    }
    return esito;
}

} // namespace vorn
