/*
 * Ties an order to the quote it came from and numbers the lines a save writes. The record number
 * that Blocca_preventivo_ordine yields is what Segna_preventivo_ordine takes to mark the quote,
 * inside an open bracket. Intestazione_righe_ordine reads the highest stored detail number once,
 * when built, then counts on in memory, so one object has to serve all the lines of a save.
 */
#include "lib/documenti/salvataggio_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"

#include <algorithm>

namespace vorn {

bool Blocca_preventivo_ordine(Tabella &p, int offnum, const QDate &offdat, const QString &documento, uint32_t &record,
                              const QString &mancante)
{
    record = 0;
    if (offnum == 0)
        return true;
    record = Record_numero_data(p, offnum, offdat);
    if (record == 0) {
        if (!mancante.isEmpty())
            Mostra_messaggio(mancante);
        return true;
    }
    return Blocca_record(p, record,
                         documento + QStringLiteral(" n. ") + QString::number(offnum) + QStringLiteral(" del ") +
                             Data_testo(offdat));
}

void Segna_preventivo_ordine(Registrazione &reg, Tabella &p, uint32_t record, const QString &stato, int numord,
                             const QDate &datord)
{
    // An order without a quote, or whose quote has since been deleted, passes through here with
    // nothing written.
    if (record == 0 || !Record_vivo(p, record))
        return;
    // The journal takes the record's image as it stands, so this must precede the first Replace.
    reg.Prima_di_modificare(p);
    p.ReplaceString("STATO", stato);
    p.ReplaceLong("NUMORD", numord);
    p.ReplaceDate("DATORD", datord);
    p.Commit();
    Rileggi_dopo_commit(p);
}

Intestazione_righe_ordine::Intestazione_righe_ordine(Tabella &m, int numero, const QDate &data, int mmcc, int ssss,
                                                     const QString &sigla)
    : m_numero(numero), m_mmcc(mmcc), m_ssss(ssss), m_data(data), m_sigla(sigla)
{
    // Gaps are not refilled: with details 1, 2 and 5 stored, new lines get 6 and 7; with none
    // stored they start at 1.
    for (const uint32_t r : Record_documento_cliente(m, numero, data)) {
        m.Go(r);
        m_ultimo = std::max(m_ultimo, m.GetInteger("DETTAGLIO"));
    }
}

int Intestazione_righe_ordine::Intesta(Tabella &b, bool memorizzata, double qtacons)
{
    int dettaglio = memorizzata ? b.GetInteger("DETTAGLIO") : 0;
    // A stored line whose DETTAGLIO is 0 is numbered like a new one.
    if (dettaglio == 0)
        dettaglio = ++m_ultimo;
    b.ReplaceLong("NUMERO", m_numero);
    b.ReplaceDate("DATA", m_data);
    b.ReplaceDouble("DETTAGLIO", dettaglio);
    b.ReplaceDouble("MMCC", m_mmcc);
    b.ReplaceDouble("SSSS", m_ssss);
    b.ReplaceString("SIGLA_ORD", m_sigla);
    b.ReplaceDouble("QTACONS", qtacons);
    return dettaglio;
}

uint32_t Riga_buffer_memorizzata(Tabella &b, uint32_t record, const QString &tipo)
{
    // tipo must come in upper case, since only TIPOPRE is converted. A negative PUNTA counts as 0.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        Torna_su_riga(b, i);
        if (uint32_t(std::max(0, b.GetInteger("PUNTA"))) == record && b.GetTrimString("TIPOPRE").toUpper() == tipo)
            return i;
    }
    return 0;
}

void Scrivi_totali_ordine(Tabella &o, const std::array<double, 7> &totali)
{
    const char *const campi[] = {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"};
    for (size_t i = 0; i < totali.size(); ++i)
        o.ReplaceDouble(campi[i], totali[i]);
}

} // namespace vorn
