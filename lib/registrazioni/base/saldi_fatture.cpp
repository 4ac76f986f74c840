#include "lib/registrazioni/base/saldi_fatture.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"

namespace vorn {

uint32_t Trova_riga_saldo(Tabella &fe, int numero, const QDate &data, int causale)
{
    fe.Refresh();
    fe.SetOrder(1);
    fe.SetSoftSeek(true);
    fe.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3));
    fe.SetSoftSeek(false);
    for (; !fe.Eof() && fe.GetLong("NUMERO") == numero && fe.GetDate("DATA") == data &&
           fe.GetInteger("CODCAUSA") == causale;
         fe.Skip(1))
        if (!fe.IsDeleted())
            return fe.RecNo();
    return 0;
}

void Scrivi_riga_saldo(Registrazione &reg, Tabella &fe, uint32_t record, const Riga_saldo &r, bool solo_incasso)
{
    if (record > 0) {
        fe.Go(record);
        reg.Prima_di_modificare(fe);
    } else {
        reg.Accoda(fe);
    }
    if (record == 0 || !solo_incasso) {
        fe.ReplaceLong("NUMERO", r.numero);
        fe.ReplaceDate("DATA", r.data);
        fe.ReplaceDouble("CODCAUSA", r.causale);
        fe.ReplaceString("TIPO", r.tipo);
        fe.ReplaceDouble("MMCC", r.mmcc);
        fe.ReplaceDouble("SSSS", r.ssss);
        fe.ReplaceDouble("TGEN", r.totale);
        fe.ReplaceDouble("TACC", r.acconto);
        fe.ReplaceString("SIGLA", r.sigla);
    }
    fe.ReplaceDouble("TINC", r.incassato);
    fe.ReplaceDate("DATAINC", r.data_incasso);
    fe.ReplaceDouble("CODAGE", r.agente);
    fe.Commit();
    Rileggi_dopo_commit(fe);
}

Riga_saldo Riga_saldo_da_fattura(const Tabella &f)
{
    Riga_saldo r;
    r.numero = int(f.GetLong("NUMERO"));
    r.data = f.GetDate("DATA");
    r.causale = f.GetInteger("CODCAUSA");
    r.tipo = f.GetTrimString("TIPO_CAUSA").toUpper();
    r.mmcc = f.GetInteger("MMCC");
    r.ssss = f.GetInteger("SSSS");
    r.totale = f.GetDouble("TGEN");
    r.acconto = f.GetDouble("ACCONTO");
    r.incassato = f.GetDouble("INCASSO");
    r.data_incasso = f.GetDate("DATAINCEC");
    r.agente = f.GetInteger("CODAGE");
    r.sigla = f.GetTrimString("SIGLA").toUpper();
    return r;
}

} // namespace vorn
