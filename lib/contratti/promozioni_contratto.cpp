#include "lib/contratti/promozioni_contratto.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/importi.h"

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
                                                       const QDate &data)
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
