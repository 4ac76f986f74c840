// The lines of an invoice being confirmed: one pass in record order that
// checks each line, values it into the totals through the same routine as
// F8 (so lines, VAT summary and stored totals never disagree), builds the
// revenue split and writes back what the posting needs.

#include "lib/registrazioni/fattura_registrazione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/registrazioni/base/imballi_documento.h"

namespace vorn {

void Conti_ricavo::Aggiungi(int mmcc, int ssss, double importo)
{
    if (importo == 0 && (mmcc <= 0 || ssss <= 0))
        return;
    const QString k = QString::number(mmcc).rightJustified(4, u'0') + QString::number(ssss).rightJustified(4, u'0');
    for (auto &[c, v] : conti)
        if (c == k) {
            v = Arrotonda(2, v + importo);
            return;
        }
    conti.emplace_back(k, Arrotonda(2, importo));
}

bool Conferma_fattura::Controlla_righe(bool bloccato, Tabella &piacon, Movimento_imballi_documento *imb,
                                       bool &movimento_imballi)
{
    Documento_fattura &doc = m_doc;
    const Dati_causale_fattura &c = doc.causale;
    const Testata_fattura &t = doc.testata;
    Tabella &b = doc.Buffer();
    Tabella &articoli = doc.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &tab_cls = doc.Tabella_di(QStringLiteral("TAB_CLS"));
    Tabella &mag = doc.Magazzino();
    const double ricarico = mag.Eof() || mag.FieldNum("MAGGSCOSTO") <= 0 ? 0.0 : mag.GetDouble("MAGGSCOSTO");
    const QString sco_merce = Campo_maiuscolo(mag, "SCO_MERCE");
    // The cost account of gift VAT counts only when the chart has it.
    Tabella &agg = doc.Tabella_di(QStringLiteral("TAB_AGG"));
    agg.GoTop();
    const int mmcc_costo = Campo_intero(agg, "TA_MMCCCOS"), ssss_costo = Campo_intero(agg, "TA_SSSSCOS");
    Conto_cercato cercato{.piacon = &piacon, .mmcc = mmcc_costo, .ssss = ssss_costo, .tipo = QStringLiteral("P")};
    const bool conto_costo = mmcc_costo > 0 && ssss_costo > 0 && Trova_conto(cercato) > 0;

    // A line refused or not let through by its question: back to the grid.
    campo_errore = QStringLiteral("DBG_FAT");
    totali = doc.Inizia_totali(Modo_totali::conferma);
    // One walk: each VAT record read once for all its lines.
    const Giro_iva giro(totali.riepilogo);
    ricavi = {};
    iva_garanzia.clear();
    movimento_imballi = false;
    // No pictures without a pictures folder: a blank one would mean the
    // working folder.
    const bool immagini = !Sessione_corrente().Area_immagini.trimmed().isEmpty();
    // A run asks no line question: its lines were checked when entered.
    const bool domande = !lotto && !differita;
    Righe_viste viste;
    viste.chiusura_accetta = true;
    viste.chiedi_prezzo = viste.chiedi_ripetuti = domande;
    bool utili = false;
    int mezzi_usati = 0;
    auto rifiuta = [&](const QString &testo) {
        Mostra_messaggio(testo);
        return false;
    };

    const uint32_t righe = b.RecCount();
    for (uint32_t i = 1; i <= righe; ++i) {
        Avanza_riga(i, righe);
        Torna_su_riga(b, i);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") != 0)
            continue;
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString r = Suffisso_riga(i);
        // The empty line the grid leaves after the last one is no line.
        if (Riga_vuota_documento(b))
            continue;
        if (codice.isEmpty())
            return rifiuta(QStringLiteral("ATTENZIONE ! Codice non specificato") + r);
        if (!Riga_nei_totali(b))
            continue;
        const QString speciale = Codice_riga_speciale(codice);
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const QString um = b.GetTrimString("UM").toUpper().left(2);
        const QString iva = b.GetTrimString("IVA").toUpper();
        const QString desc = b.GetTrimString("DESC");
        if (b.GetTrimString("GARANZIA").toUpper() == u"S")
            iva_garanzia = iva;
        const bool a_importo = b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1;
        // Goods valued by quantity and price, as opposed to amounts.
        const bool quantita = speciale != u".1" && speciale != u".3" && speciale != u".5" && !a_importo;
        const double qta = b.GetDouble("QTA");
        const QString con_codice = QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\"");

        if (c.vendita_usato && tipo == u"M" && ++mezzi_usati > 1)
            return rifiuta(QStringLiteral("ATTENZIONE ! E' possibile selezionare solo un Telaio per la Vendita Usato"));
        // The counter sale's invoice refuses what the invoice form asks.
        const bool banco = opzioni.banco;
        const QString impossibile = QStringLiteral("\n\nImpossibile confermare");
        const QString con_codice_banco = QStringLiteral("ATTENZIONE !\n\nCodice \"") + codice + QStringLiteral("\"");
        if (qta < 0)
            return rifiuta(banco ? con_codice_banco + QStringLiteral(" con qtà minore di zero") + r + impossibile
                                 : con_codice + QStringLiteral(" con qtà minore di zero") + r);
        if (banco && qta == 0 && quantita)
            return rifiuta(con_codice_banco + QStringLiteral(" con qtà non specificata") + r + impossibile);
        if (qta == 0 && quantita && domande &&
            !Quantita_zero_ammessa(opzioni.qta, con_codice + QStringLiteral(" con qtà non specificata") + r))
            return false;
        if (iva.isEmpty() && speciale != u".3")
            return rifiuta(con_codice + QStringLiteral(" con codice IVA non specificato") + r);
        if (banco && quantita && b.GetDouble("PREZZO") < 0)
            return rifiuta(con_codice + QStringLiteral(" con prezzo minore di zero.") + r);
        if (b.GetDouble("PREZZO") == 0 && quantita && domande &&
            !viste.Prezzo_zero(opzioni.prezzo, con_codice + QStringLiteral(" con prezzo non specificato") + r, i,
                               codice, desc))
            return false;
        Torna_su_riga(b, i);
        if (domande && !doc.cliente.prezzo_minimo_escluso && tipo == u"A" && ricarico > 0 && c.tipo != u"N" &&
            !Controllo_prezzo_minimo(
                articoli, &tab_cls,
                {.riga = Prezzo_della_riga(b), .ricarico_minimo = ricarico, .numero_riga = int(i), .imponibile = true}))
            return false;
        Torna_su_riga(b, i);
        if ((speciale == u".1" || speciale == u".5" || a_importo) && b.GetDouble("IMPORTO") == 0)
            return rifiuta(con_codice + QStringLiteral(" con importo non specificato") + r);
        if (tipo == u"A" && !banco && !viste.Articolo(i, codice, desc))
            return false;
        if (tipo == u"M") {
            const QString rifiuto = viste.Telaio(i, codice, b.GetTrimString("TELAIO"), false);
            if (!rifiuto.isEmpty())
                return rifiuta(rifiuto);
        }
        utili = true;

        // Returnable packaging: derived, checked and written back, or
        // cleared when this invoice moves none.
        Torna_su_riga(b, i);
        if (imb) {
            const QString rifiuto = imb->Controlla_riga(b, articoli, t.mmcc, t.ssss, movimento_imballi);
            if (!rifiuto.isEmpty())
                return rifiuta(rifiuto + r);
        } else if (!bloccato && (!b.GetTrimString("IMBVUO_1").isEmpty() || !b.GetTrimString("IMBVUO_2").isEmpty())) {
            Movimento_imballi_documento::Togli_da_riga(b);
        }

        // Gift VAT at cost beside ordinary goods, and the special units.
        if (const QString rifiuto = viste.Unita_iva(speciale, a_importo, um); !rifiuto.isEmpty())
            return rifiuta(rifiuto);
        if (um == u"SM" && sco_merce.isEmpty())
            return rifiuta(Testo_unita_errata(codice, um, i));
        if (um == u"IM" && c.merci && !conto_costo)
            return rifiuta(Testo_conto_costo_omaggio(codice, i));

        // Values and the VAT summary, as F8 sums them.
        Torna_su_riga(b, i);
        const Valore_riga_fattura v = doc.Somma_riga_totali(totali);
        if (v.stato_iva == IVA_TROPPI_CODICI)
            return rifiuta(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                          "Impossibile confermare il Documento"));
        if (v.stato_iva == IVA_CODICE_INESISTENTE)
            return rifiuta(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + iva + r +
                           QStringLiteral(" inesistente in TABELLA IVA"));
        if (v.stato_iva != IVA_AGGIUNTA)
            return false; // the routine told why
        Torna_su_riga(b, i);
        b.ReplaceDouble("IMPXFAT", v.merce ? v.valore : 0.0);
        b.Commit();

        // The goods or charges account, then the revenue split.
        const int mmcc = b.GetInteger("MMCC_MERCI"), ssss = b.GetInteger("SSSS_MERCI");
        if (c.merci && speciale != u".3") {
            const QString rifiuto = Controllo_conto_merci_riga(
                {.piacon = &piacon, .tipo = tipo, .codice = codice, .mmcc = mmcc, .ssss = ssss});
            if (!rifiuto.isEmpty())
                return rifiuta(rifiuto);
        }
        if (um != u"SM" && um != u"OM" && um != u"IM" && !v.garanzia && v.valore != 0)
            ricavi.Aggiungi(mmcc, ssss, v.valore);

        // The article's picture, for the print; none blanks a name the line
        // kept from an earlier code.
        Torna_su_riga(b, i);
        if (tipo == u"A" && b.GetInteger("RECART") > 0) {
            b.ReplaceString("IMMAGINE", immagini ? Immagine_articolo(codice, false) : QString());
            b.Commit();
        }
    }
    if (!utili) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento senza dettagli."));
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    campo_errore.clear();
    return true;
}

} // namespace vorn
