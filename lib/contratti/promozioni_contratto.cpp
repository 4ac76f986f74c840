#include "lib/contratti/promozioni_contratto.h"

#include "lib/archivi/archivi.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/ordini_prezzi.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

QString testo_data(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
}

} // namespace

bool Promozione_alla_data(const QDate &data, const QDate &inizio, const QDate &fine)
{
    const QString d = testo_data(data), i = testo_data(inizio), f = testo_data(fine);
    const bool fuori = d < i || d > f;
    return !(fuori && (inizio.isValid() || fine.isValid()));
}

std::vector<Promozione_offerta> Promozioni_del_modello(Tabella &promomez, Tabella &promozio, const QString &modello,
                                                       const QDate &data, const std::function<void()> &passo)
{
    std::vector<Promozione_offerta> offerte;
    const QString codice_mezzo = modello.trimmed().toUpper();
    if (codice_mezzo.isEmpty() || !promomez.IsOpen() || !promozio.IsOpen())
        return offerte;
    const int ordine_mezzi = promomez.IndexOrd(), ordine_promo = promozio.IndexOrd();
    const bool morbida = promomez.SoftSeek();
    promomez.Refresh();
    promomez.SetOrder(2);
    promomez.SetSoftSeek(true);
    promomez.Seek(codice_mezzo.leftJustified(20, u' ', true));
    promomez.SetSoftSeek(morbida);
    promozio.SetOrder(1);
    for (; !promomez.Eof() && promomez.GetTrimString("CODMEZ").toUpper() == codice_mezzo; promomez.Skip()) {
        if (passo)
            passo();
        const QString codice = promomez.GetTrimString("CODICE").toUpper();
        if (codice.isEmpty() || !promozio.Seek(codice.leftJustified(10, u' ', true)) ||
            promozio.GetTrimString("CODICE").toUpper() != codice)
            continue;
        if (!Promozione_alla_data(data, promozio.GetDate("DATAINI"), promozio.GetDate("DATAFIN")))
            continue;
        offerte.push_back({codice, promozio.GetTrimString("DESC"), promozio.GetTrimString("DESC1"), promozio.RecNo()});
    }
    promomez.SetOrder(ordine_mezzi);
    promozio.SetOrder(ordine_promo);
    return offerte;
}

} // namespace vorn

namespace vorn {

Riga_promozione Prezzo_riga_promozione(Tabella &artvar, Tabella &tab_iva, Tabella &tab_mag, const QString &codice,
                                       const QString &iva_agevolata, bool rottamazione)
{
    Riga_promozione r;
    r.codice = codice.trimmed().toUpper();
    if (r.codice.isEmpty())
        return r;
    artvar.SetOrder(1);
    if (!artvar.Seek(r.codice.leftJustified(20, u' ', true)) || artvar.GetTrimString("CODICE").toUpper() != r.codice) {
        r.messaggio = QStringLiteral("ATTENZIONE !\n\nIl Codice \"") + r.codice +
                      QStringLiteral("\" è inesistente.\n\nIl Codice non verrà considerato.");
        r.codice.clear();
        return r;
    }
    const QString iva_codice = artvar.GetTrimString("ALIQUOTA").toUpper();
    const double aliquota = Aliquota_iva(tab_iva, iva_codice);
    if (aliquota < 0) {
        const QString tipo = rottamazione ? QStringLiteral("Rottamazione") : QStringLiteral("Promozione");
        r.messaggio = QStringLiteral("ATTENZIONE !\n\nNel Codice ") + tipo + QStringLiteral(" \"") + r.codice +
                      QStringLiteral("\"\nè stato impostato un Codice Iva errato, inesistente o non specificato.\n\n"
                                     "Il Codice ") +
                      tipo + QStringLiteral(" non verrà considerato.");
        r.codice.clear();
        return r;
    }
    const QString agevolata = iva_agevolata.trimmed().toUpper();
    const bool agevolato = !agevolata.isEmpty() && aliquota > 0;
    r.iva = agevolato ? agevolata : iva_codice;
    const double aliquota_riga = agevolato ? Aliquota_iva(tab_iva, agevolata) : aliquota;
    const double prezzo = std::abs(artvar.GetDouble("PREZZO"));
    tab_mag.GoTop();
    if (tab_mag.GetTrimString("SCORPORO").toUpper() != u"S") {
        r.importo = prezzo;
        r.importo_ivato = Arrotonda(2, prezzo + Calcola_percentuale(2, prezzo, std::max(aliquota_riga, 0.0)));
    } else {
        r.importo_ivato = prezzo;
        r.importo = Prezzo_scorporato(tab_iva, tab_mag, iva_codice, prezzo, false);
        if (agevolato)
            r.importo_ivato = Arrotonda(2, r.importo + Calcola_percentuale(2, r.importo, std::max(aliquota_riga, 0.0)));
    }
    return r;
}

} // namespace vorn

namespace vorn {

bool Accessori_promozione(Contratto_vendita &c, Tabella &promoacc, const QString &promozione,
                          const QString &iva_agevolata, uint32_t record_cliente, QStringList &messaggi)
{
    const QString codice = promozione.trimmed().toUpper();
    if (codice.isEmpty() || !promoacc.IsOpen())
        return false;
    promoacc.Refresh();
    promoacc.SetOrder(1);
    if (!promoacc.Seek(codice.leftJustified(10, u' ', true)) || promoacc.GetTrimString("CODICE").toUpper() != codice)
        return false;
    Tabella &b = c.Buffer();
    Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI")), &gruppi = c.Tabella_di(QStringLiteral("GRUPPI")),
            &tab_iva = c.Tabella_di(QStringLiteral("TAB_IVA")), &tab_mag = c.Tabella_di(QStringLiteral("TAB_MAG")),
            &clienti = c.Tabella_di(QStringLiteral("CLIENTI"));
    b.Zap();
    int mmcc_cliente = 0, ssss_cliente = 0;
    if (record_cliente > 0) {
        clienti.Refresh();
        clienti.Go(record_cliente);
        if (!clienti.Eof()) {
            mmcc_cliente = clienti.GetInteger("MMCC_RICAV");
            ssss_cliente = clienti.GetInteger("SSSS_RICAV");
        }
    }
    tab_mag.Refresh();
    tab_mag.GoTop();
    const int mmcc_vendite = tab_mag.Eof() ? 0 : tab_mag.GetInteger("MMCC_VEND");
    const int ssss_vendite = tab_mag.Eof() ? 0 : tab_mag.GetInteger("SSSS_VEND");
    const QString agevolata = iva_agevolata.trimmed().toUpper();
    articoli.Refresh();
    gruppi.Refresh();
    articoli.SetOrder(1);
    gruppi.SetOrder(1);
    for (; !promoacc.Eof() && promoacc.GetTrimString("CODICE").toUpper() == codice; promoacc.Skip(1)) {
        if (promoacc.IsDeleted())
            continue;
        const QString articolo = promoacc.GetTrimString("CODART").toUpper();
        const QString um = promoacc.GetTrimString("UM").toUpper().leftJustified(2, u' ', true);
        const QString iva_propria = promoacc.GetTrimString("ALIQUOTA").toUpper();
        const double aliquota = Aliquota_iva(tab_iva, iva_propria);
        if (aliquota < 0) {
            messaggi << QStringLiteral("ATTENZIONE !\n\nIl Codice Iva impostato nel Codice ") + articolo +
                            QStringLiteral("\nè errato, inesistente o non specificato.\n\nIl codice accessorio della "
                                           "Promozione non verrà considerato.");
            continue;
        }
        if (articolo.isEmpty())
            continue;
        if (!articoli.Seek(articolo.leftJustified(20, u' ', true)) ||
            articoli.GetTrimString("CODICE").toUpper() != articolo) {
            messaggi << QStringLiteral("ATTENZIONE ! Articolo \"") + articolo + QStringLiteral("\" inesistente");
            continue;
        }
        bool escluso = false;
        if (articoli.GetTrimString("STATUSD").toUpper() == u"BL") {
            messaggi << QStringLiteral("ATTENZIONE ! Articolo \"") + articolo + QStringLiteral("\" non selezionabile");
            escluso = true;
        }
        if (articoli.GetInteger("ATTIVO") == 1) {
            messaggi << QStringLiteral("ATTENZIONE ! Articolo \"") + articolo + QStringLiteral("\" disattivato");
            escluso = true;
        }
        if (escluso)
            continue;
        const QString iva = !agevolata.isEmpty() && aliquota > 0 ? agevolata : iva_propria;
        const double prezzo = Prezzo_scorporato(tab_iva, tab_mag, iva_propria, promoacc.GetDouble("PREZZO"), false);
        int mmcc = articoli.GetInteger("MMCC_RICAV"), ssss = articoli.GetInteger("SSSS_RICAV");
        if (mmcc == 0 || ssss == 0) {
            mmcc = mmcc_cliente;
            ssss = ssss_cliente;
        }
        if (mmcc == 0 || ssss == 0) {
            mmcc = mmcc_vendite;
            ssss = ssss_vendite;
        }
        if (mmcc == 0 || ssss == 0)
            mmcc = ssss = 0;
        const QString gruppo = articoli.GetTrimString("GRUPPO").toUpper();
        uint32_t record_gruppo = 0;
        if (!gruppo.isEmpty() && gruppi.Seek(gruppo.leftJustified(10, u' ', true)) &&
            gruppi.GetTrimString("CODICE").toUpper() == gruppo)
            record_gruppo = gruppi.RecNo();
        Dati_importo_riga d;
        d.tipo = QStringLiteral("A");
        d.articolo = articolo;
        d.um = um;
        d.recart = articoli.RecNo();
        d.qta = promoacc.GetDouble("QTA");
        d.prezzo = prezzo;
        d.sconto1 = promoacc.GetDouble("SCONTO1");
        d.sconto2 = promoacc.GetDouble("SCONTO2");
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.ReplaceString("ARTICOLO", articolo);
        b.ReplaceString("DESC", articoli.GetTrimString("DESC"));
        b.ReplaceString("UM", um.trimmed());
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("QTA", d.qta);
        b.ReplaceDouble("PREZZO", prezzo);
        b.ReplaceDouble("SCONTO1", d.sconto1);
        b.ReplaceDouble("SCONTO2", d.sconto2);
        b.ReplaceDouble("MMCC_MERCI", mmcc);
        b.ReplaceDouble("SSSS_MERCI", ssss);
        b.ReplaceDouble("COLORE", promoacc.GetDouble("COLORE"));
        b.ReplaceDouble("TAGLIA", promoacc.GetDouble("TAGLIA"));
        b.ReplaceString("GRUPPO", gruppo);
        b.ReplaceDouble("RECART", articoli.RecNo());
        b.ReplaceDouble("RECGRU", record_gruppo);
        b.ReplaceDouble("IMPORTO", Parti_importo_riga(d).importo);
        b.Commit();
    }
    c.Ricalcola_accessori();
    b.GoTop();
    return true;
}

} // namespace vorn
