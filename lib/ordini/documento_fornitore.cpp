#include "lib/ordini/documento_fornitore.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/ordini/documenti_fornitori.h"

namespace vorn {

namespace {

// A unit of measure as the lines store it: two characters, "IM" blank.
QString unitaRigaFornitore(const Table &t)
{
    QString um = t.GetTrimString("UNITA_MISU").toUpper().leftJustified(2, u' ', true);
    return um == u"IM" ? QStringLiteral("  ") : um;
}

} // namespace

double Documento_fornitore::Importo_dettaglio(char segno)
{
    return Importo_dettaglio_cliente(Buffer(), m_campo_qta, correnti, segno);
}

bool Documento_fornitore::Accoda_riga_fornitore(const Riga_fornitore &r,
                                                const std::function<Tabella &(const QString &)> &tabella,
                                                const std::function<void(Tabella &)> &quantita)
{
    const QString tipo = r.tipo.trimmed().toUpper();
    const QString codice = r.articolo.trimmed().toUpper();
    const bool speciale = !Codice_riga_speciale(codice).isEmpty();
    if (!speciale && (tipo.size() != 1 || !m_tipi.contains(tipo)))
        return false;
    const Voce_riga_fornitore v = Cerca_voce_riga_fornitore(tabella(tipo), tipo, codice);
    if (!speciale && v.recart == 0)
        return false;
    Tabella &b = Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", speciale ? QStringLiteral("V") : tipo);
    b.ReplaceString("ARTICOLO", codice);
    b.ReplaceString("DESC", r.desc);
    b.ReplaceString("UM", r.um);
    b.ReplaceString("IVA", r.iva);
    b.ReplaceDouble("PREZZO", r.prezzo);
    b.ReplaceDouble("SCONTO1", r.sconto1);
    b.ReplaceDouble("SCONTO2", r.sconto2);
    b.ReplaceDouble("SCONTOLIST", r.scontolist);
    b.ReplaceDouble("IMPORTO", r.importo);
    quantita(b);
    b.ReplaceDouble("RECART", v.recart);
    b.ReplaceDouble("TIPOCODICE", v.tipocodice);
    b.ReplaceDouble("TIPOINP", v.tipoinp);
    b.Commit();
    return true;
}

void Documento_fornitore::Azzera_riga()
{
    Tabella &b = Buffer();
    Azzera_record(b, b.RecNo(), 0, int(b.FieldCount()) - 4);
    b.Commit();
}

void Documento_fornitore::Accoda_descrittiva(const QString &testo)
{
    Tabella &b = Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
    b.ReplaceString("DESC", testo);
    b.Commit();
}

Tabelle_prezzi Documento_fornitore::Tabelle_acquisto(Tabella &c)
{
    return {Tabella_di(QStringLiteral("ARTICOLI")),
            Tabella_di(QStringLiteral("LISTINI")),
            c,
            c,
            c,
            c,
            c,
            c,
            c,
            Tabella_di(QStringLiteral("TAB_CLS")),
            c,
            c,
            Tabella_di(QStringLiteral("TAB_IVA")),
            Tabella_di(QStringLiteral("TAB_MAG"))};
}

bool Documento_fornitore::Dati_articolo(const QString &tipo, const Fornitore_riga &f, QString *seconda_descrizione)
{
    const QString k = tipo.trimmed().toUpper();
    Tabella &b = Buffer();
    Tabella &mag = Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const QString esecarusa = mag.Eof() ? QString() : Campo_maiuscolo(mag, "ESECARUSA");
    const QString esescausa = mag.Eof() ? QString() : Campo_maiuscolo(mag, "ESESCAUSA");
    if (k.isEmpty() || k == u"A") {
        Tabella &a = Tabella_di(QStringLiteral("ARTICOLI"));
        // Only the purchase tables are read: the customer ones stay closed.
        Tabella nessuna;
        Prezzi_ordine prezzi(Tabelle_acquisto(nessuna));
        Prezzo_riga r;
        prezzi.Acquisto({.mmcc = f.mmcc,
                         .ssss = f.ssss,
                         .costo_da_fornitore = f.costo_da_fornitore,
                         .fornalt = &Tabella_di(QStringLiteral("FORNALT"))},
                        r);
        QString desc = a.GetTrimString("DESC");
        const QString um = unitaRigaFornitore(a);
        QString d1, d2;
        if (!f.lingua.trimmed().isEmpty() &&
            Trova_traduzione(r.codice, f.lingua, d1, d2, Tabella_di(QStringLiteral("ARTTRA")), true) > 0 &&
            !d1.trimmed().isEmpty())
            desc = d1.trimmed();
        if (seconda_descrizione)
            *seconda_descrizione = d1.trimmed().isEmpty() ? QString() : d2.trimmed();
        Azzera_riga();
        b.ReplaceString("ARTICOLO", r.codice);
        b.ReplaceString("DESC", desc);
        b.ReplaceString("UM", um);
        b.ReplaceString("IVA", r.iva);
        b.ReplaceDouble("PREZZO", r.prezzo);
        b.ReplaceDouble("SCONTO1", r.sconto1);
        b.ReplaceDouble("SCONTO2", r.sconto2);
        b.ReplaceDouble("SCONTOLIST", r.scontolist);
        b.ReplaceDouble("RECART", r.recart);
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.Commit();
        return true;
    }
    if (k == u"M" && m_tipi.contains(u'M')) {
        Tabella &m = Tabella_di(QStringLiteral("MEZZI"));
        QString iva = m.GetTrimString("ALIQUOTA").toUpper();
        if (!esescausa.isEmpty() && iva == esescausa)
            iva = esecarusa;
        const uint32_t rec = m.RecNo();
        const QString codice = m.GetTrimString("CODICE").toUpper(), desc = m.GetTrimString("DESC");
        const QString um = unitaRigaFornitore(m);
        const double costo = m.GetDouble("COSTO");
        Azzera_riga();
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("DESC", desc);
        b.ReplaceString("UM", um);
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("PREZZO", costo);
        b.ReplaceDouble("RECART", rec);
        b.ReplaceString("TIPO", QStringLiteral("M"));
        b.Commit();
        return true;
    }
    if (k == u"V") {
        Tabella &v = Tabella_di(QStringLiteral("ARTVAR"));
        QString iva = v.GetTrimString("ALIQUOTA").toUpper();
        if (!iva.isEmpty() && (iva == esescausa || iva == esecarusa))
            iva.clear();
        const uint32_t rec = v.RecNo();
        const QString codice = v.GetTrimString("CODICE").toUpper(), desc = v.GetTrimString("DESC");
        const QString um = unitaRigaFornitore(v);
        const int tipocodice = v.GetInteger("TIPOCODICE"), tipoinp = v.GetInteger("TIPOINP");
        Azzera_riga();
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("DESC", desc);
        if (tipocodice == 0 || tipoinp == 0)
            b.ReplaceString("UM", um);
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("RECART", rec);
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceDouble("TIPOCODICE", tipocodice);
        b.ReplaceDouble("TIPOINP", tipoinp);
        b.Commit();
        return true;
    }
    return false;
}

int Documento_fornitore::Numero_proposto_fornitore(Tabella &m, const char *contatore)
{
    m.Refresh();
    m.GoTop();
    return m.Eof() ? 1 : m.GetLong(contatore) + 1;
}

bool Documento_fornitore::Prendi_testata_fornitore(Tabella &testate, uint32_t record, const QString &documento,
                                                   int &numero, QDate &data, const std::function<void()> &nuovo)
{
    nuovo();
    if (Blocca_testata_documento(testate, record, documento, numero, data))
        return true;
    nuovo();
    return false;
}

} // namespace vorn
