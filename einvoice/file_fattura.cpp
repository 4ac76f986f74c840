#include "einvoice/file_fattura.h"

#include "einvoice/fattura_edi.h"
#include "einvoice/fattura_xml.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"

#include <memory>
#include <vector>

namespace vorn {

File_fattura Genera_file_fattura(uint32_t record_fattura, const QString &tipo_documento, int modo_ean,
                                 int senza_software_house)
{
    File_fattura esito;
    static const char *nomi[] = {"DITTA",   "CLIENTI", "FATTURE", "FATALT",   "FATMOV",   "TAB_IVA", "TOTFAT", "ARTVAR",
                                 "TAB_AUT", "TAB_TPA", "CONDPAG", "ARTICOLI", "CLIDESTI", "BOLLE",   "TAB_AGG"};
    std::vector<std::unique_ptr<Tabella>> t;
    std::vector<Tabella *> tabelle;
    QStringList elenco;
    for (const char *n : nomi) {
        t.push_back(std::make_unique<Tabella>(QString::fromLatin1(n)));
        tabelle.push_back(t.back().get());
        elenco << QString::fromLatin1(n);
    }
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, tabelle, elenco, catalogo, true))
        return esito;
    Tabella &ditta = *t[0], &clienti = *t[1], &fatture = *t[2], &fatalt = *t[3], &fatmov = *t[4];
    fatture.Go(record_fattura);
    const int numero = fatture.GetInteger("NUMERO"), causale = fatture.GetInteger("CODCAUSA");
    const int mmcc = fatture.GetInteger("MMCC"), ssss = fatture.GetInteger("SSSS");
    const QDate data = fatture.GetDate("DATA");
    const QString kind = fatture.GetTrimString("TIPO_CAUSA").toUpper();
    const QString chiave =
        Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(causale, 3);
    clienti.SetOrder(1);
    const uint32_t cliente = clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ? clienti.RecNo() : 0;
    fatalt.SetOrder(1);
    const uint32_t extra = fatalt.Seek(chiave) ? fatalt.RecNo() : 0;
    // The delivery destination the invoice names, among the customer's.
    uint32_t destinazione = 0;
    Tabella &clidesti = *t[12];
    const QString dest = fatture.GetTrimString("DESTINATAR");
    clidesti.SetOrder(1);
    for (bool ok = !dest.isEmpty() && clidesti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
         ok && !clidesti.Eof() && clidesti.GetInteger("MMCC") == mmcc && clidesti.GetInteger("SSSS") == ssss;
         clidesti.Skip())
        if (clidesti.GetTrimString("DESTI_CONS").compare(dest, Qt::CaseInsensitive) == 0 &&
            clidesti.GetTrimString("INDIR_CONS").compare(fatture.GetTrimString("CONS_INDIR"), Qt::CaseInsensitive) ==
                0) {
            destinazione = clidesti.RecNo();
            break;
        }
    if (cliente == 0)
        return esito;

    if (kind != QLatin1String("L") && tipo_documento.trimmed().toUpper() != QLatin1String("XXXX")) {
        Archivi_fattura_xml a;
        a.ditta = &ditta;
        a.clienti = &clienti;
        a.fatture = &fatture;
        a.fatalt = &fatalt;
        a.fatmov = &fatmov;
        a.tab_iva = t[5].get();
        a.totfat = t[6].get();
        a.artvar = t[7].get();
        a.tab_aut = t[8].get();
        a.tab_tpa = t[9].get();
        a.condpag = t[10].get();
        a.articoli = t[11].get();
        a.clidesti = &clidesti;
        a.tab_agg = t[14].get();
        a.record_cliente = cliente;
        a.record_fattura = record_fattura;
        a.record_fatalt = extra;
        a.record_destinazione = destinazione;
        a.cartella_xml = Cartella_documenti_xml(data, false);
        a.tipo_documento = tipo_documento.trimmed().toUpper();
        a.modo_ean = modo_ean;
        a.senza_software_house = senza_software_house;
        esito.progressivo = Genera_xml_fattura_elettronica(a);
    }
    static const QStringList edi = {QStringLiteral("F"), QStringLiteral("A"), QStringLiteral("R"),
                                    QStringLiteral("D"), QStringLiteral("H"), QStringLiteral("N")};
    if (edi.contains(kind) && Edi_attivo(mmcc, ssss)) {
        Archivi_fattura_edi e;
        e.ditta = &ditta;
        e.clienti = &clienti;
        e.fatture = &fatture;
        e.fatmov = &fatmov;
        e.tab_iva = t[5].get();
        e.totfat = t[6].get();
        e.condpag = t[10].get();
        e.articoli = t[11].get();
        e.clidesti = &clidesti;
        e.bolle = t[13].get();
        e.tab_agg = t[14].get();
        e.record_cliente = cliente;
        e.record_fattura = record_fattura;
        e.record_destinazione = destinazione;
        esito.file_edi = Genera_file_edi_fattura(e);
    }
    return esito;
}

} // namespace vorn
