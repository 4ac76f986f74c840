#include "lib/assegni/assegni.h"

#include "lib/anagrafiche/conti.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

// A range on a date: with only the end an empty date is taken too.
bool intervalloAssegni(const QDate &d, const QDate &da, const QDate &a)
{
    if (da.isValid() && a.isValid())
        return d.isValid() && d >= da && d <= a;
    if (a.isValid())
        return !d.isValid() || d <= a;
    if (da.isValid())
        return d.isValid() && d >= da;
    return true;
}

QString dtosAssegni(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QStringLiteral("        ");
}

QString chiave(const Assegno &a, int tipo)
{
    const QString cliente = a.cliente.toUpper();
    switch (tipo) {
    case 1:
    case 6:
        return cliente + dtosAssegni(a.scadenza);
    case 2:
        return dtosAssegni(a.data) + cliente;
    case 3:
        return a.numero.toUpper() + dtosAssegni(a.scadenza);
    case 4:
        return dtosAssegni(a.data_incasso) + cliente;
    case 7:
        return a.incpag + dtosAssegni(a.scadenza) + cliente;
    default:
        return dtosAssegni(a.scadenza) + cliente;
    }
}

int64_t centesimiAssegno(double x)
{
    return std::llround(Arrotonda(2, x) * 100);
}

} // namespace

std::vector<Assegno> Lista_assegni(Tabella &t, Tabella &conti, const Criteri_assegni &c)
{
    std::vector<Assegno> r;
    const bool clienti = c.sezione == u"C";
    t.Refresh();
    t.SetOrder(0);
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        if (t.GetTrimString("TIPO") != c.sezione)
            continue;
        Assegno a;
        a.record = t.RecNo();
        a.sezione = c.sezione;
        a.numero = t.GetTrimString("NUMERO");
        a.note = t.GetTrimString("NOTE");
        a.mmcc = t.GetInteger("MMCC");
        a.ssss = t.GetInteger("SSSS");
        a.data = t.GetDate("DATA");
        a.scadenza = t.GetDate("SCADENZA");
        a.data_incasso = t.GetDate("DATAINC");
        a.importo = t.GetDouble("IMPORTO");
        a.incassato = t.GetInteger("INCASSATO") == 1;
        if (!intervalloAssegni(a.data, c.da_data, c.a_data) ||
            !intervalloAssegni(a.scadenza, c.da_scadenza, c.a_scadenza) ||
            !intervalloAssegni(a.data_incasso, c.da_incasso, c.a_incasso))
            continue;
        if (c.mmcc > 0 && c.ssss > 0 && (a.mmcc != c.mmcc || a.ssss != c.ssss))
            continue;
        if (!c.numero.trimmed().isEmpty() && a.numero != c.numero.trimmed())
            continue;
        if ((c.incassati == 1 && a.incassato) || (c.incassati == 2 && !a.incassato))
            continue;
        a.incpag = a.incassato ? QStringLiteral("si") : QStringLiteral("no");
        Conto_cercato k{.clienti = clienti ? &conti : nullptr,
                        .fornitor = clienti ? nullptr : &conti,
                        .mmcc = a.mmcc,
                        .ssss = a.ssss,
                        .tipo = c.sezione};
        if (Trova_conto(k) > 0) {
            a.clifor = conti.GetTrimString("RAG_SOC");
            for (const char *f : {"DE_AGG1", "DE_AGG2"}) {
                if (!clienti && qstrcmp(f, "DE_AGG2") == 0)
                    continue;
                const QString parte = conti.GetTrimString(f);
                if (!parte.isEmpty())
                    a.clifor += QLatin1Char(' ') + parte;
            }
        }
        a.cliente = a.clifor.trimmed() + QLatin1Char(' ') + Numero_con_zeri(a.mmcc, 4) + QLatin1Char('-') +
                    Numero_con_zeri(a.ssss, 4);
        if (c.tipo_lista == 5 && a.scadenza.isValid())
            a.gruppo = QString::number(a.scadenza.year()) + QLatin1Char('/') + Numero_con_zeri(a.scadenza.month(), 2) +
                       QLatin1Char(' ') + Nome_mese(a.scadenza.month()).toUpper();
        else if (c.tipo_lista == 6)
            a.gruppo = a.cliente;
        else if (c.tipo_lista == 7)
            a.gruppo = a.incpag;
        r.push_back(std::move(a));
    }
    std::stable_sort(r.begin(), r.end(), [&](const Assegno &x, const Assegno &y) {
        return chiave(x, c.tipo_lista) < chiave(y, c.tipo_lista);
    });
    return r;
}

int Registra_incassi_assegni(Tabella &t, const std::vector<Incasso_assegno> &incassi, QStringList &rifiutati)
{
    rifiutati.clear();
    Blocchi_documento blocco;
    blocco.Tabella_intera(t);
    if (!blocco.Prendi())
        return -1;
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Incasso assegni"), Sessione_corrente().Area_1))
        return -1;
    int scritti = 0;
    try {
        t.SetOrder(0);
        for (const Incasso_assegno &i : incassi) {
            const Assegno &a = i.assegno;
            t.Go(a.record);
            t.Refresh();
            // Still the cheque listed, and not collected meanwhile.
            if (t.Eof() || t.IsDeleted() || t.GetTrimString("TIPO") != a.sezione || t.GetInteger("MMCC") != a.mmcc ||
                t.GetInteger("SSSS") != a.ssss || t.GetTrimString("NUMERO") != a.numero ||
                centesimiAssegno(t.GetDouble("IMPORTO")) != centesimiAssegno(a.importo) ||
                t.GetInteger("INCASSATO") == 1) {
                rifiutati << QStringLiteral("Assegno n° ") + a.numero + QStringLiteral(" del ") +
                                 Data_testo(a.scadenza);
                continue;
            }
            reg.Prima_di_modificare(t);
            t.ReplaceDouble("INCASSATO", 1);
            t.ReplaceDate("DATAINC", i.data);
            t.Commit();
            Rileggi_dopo_commit(t);
            ++scritti;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        Mostra_errore_tabella(e);
        return -1;
    }
    if (!reg.Termina())
        return -1;
    return scritti;
}

} // namespace vorn
