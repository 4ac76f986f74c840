#include "documents/magazzino/documenti_autisti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/vendite/distinte_autisti.h"

namespace vorn {

QString Tipo_documento_digitato(const QString &testo)
{
    const QString tipo = testo.trimmed().toUpper();
    if (tipo.size() == 1 && QStringLiteral("FNDOL").contains(tipo))
        return tipo;
    if (!tipo.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Documento :\n\nF = Fattura\nN = Nota di "
                                        "Credito\nD = DDT\nL = Libero\nO = Ordine Cliente"));
    return QStringLiteral("F");
}

bool Scegli_documento_autista(const Archivi_documenti_autista &a, const QString &tipo, int numero,
                              const std::function<bool(const Documento_autista &)> &controllo, Documento_autista &doc)
{
    Tabella *t = Tabella_documenti_autista(a, tipo);
    if (!t)
        return false;
    bool ok = numero > 0 && Trova_documento_autista(a, tipo, numero, doc) && controllo(doc);
    while (!ok) {
        int scelto = 0;
        t->Refresh();
        t->SetOrder(1);
        t->GoTop();
        if (t == a.fatture) {
            scelto = Apri_lista_fatture(*t, a.clienti, nullptr, nullptr, a.causamag, 1);
        } else if (t == a.bolle) {
            Parametri_lista_documenti p;
            p.testate = t;
            p.clienti = a.clienti;
            p.fornitori = a.fornitor;
            p.causali = a.causamag;
            scelto = Apri_lista_ddt(p);
        } else {
            scelto = Apri_lista_ordini_clienti(*t, a.clienti, 1, true, {}, {});
        }
        if (scelto <= 0)
            return false;
        t->Go(uint32_t(scelto));
        Documento_da_record(a, tipo, doc);
        ok = controllo(doc);
    }
    return true;
}

bool Data_documento_digitata(QString &testo, QDate &data)
{
    const QString completa = Completa_data(testo).trimmed();
    data = {};
    if (!completa.isEmpty() && completa != u".  .") {
        data = QDate::fromString(completa, QStringLiteral("dd.MM.yyyy"));
        if (!data.isValid()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + testo + QStringLiteral(" non è una data valida"));
            testo.clear();
            return false;
        }
    }
    testo = Data_testo(data);
    return true;
}

void Leggi_documento_autista(Tabella &b, const Campi_documento_autista &c, Documento_autista &d)
{
    d.tipo = b.GetTrimString("TIPODOC").toUpper();
    d.numero = b.GetLong(c.numero);
    d.data = b.GetDate(c.data);
    d.codcausa = b.GetLong("CODCAUSA");
    d.mmcc = b.GetLong("MMCC");
    d.ssss = b.GetLong("SSSS");
    d.cliente = b.GetTrimString("CLIENTE");
    d.sigla = b.GetTrimString(c.sigla);
    d.tgen = b.GetDouble("TGEN");
}

void Scrivi_documento_autista(Tabella &b, const Campi_documento_autista &c, const Documento_autista &d)
{
    b.ReplaceString("TIPODOC", d.tipo);
    b.ReplaceDouble(c.numero, d.numero);
    b.ReplaceDate(c.data, d.data);
    b.ReplaceDouble("CODCAUSA", d.codcausa);
    b.ReplaceDouble("MMCC", d.mmcc);
    b.ReplaceDouble("SSSS", d.ssss);
    b.ReplaceString("CLIENTE", d.cliente);
    b.ReplaceString(c.sigla, d.sigla);
    b.ReplaceDouble("TGEN", d.tgen);
}

} // namespace vorn
