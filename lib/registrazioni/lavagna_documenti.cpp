/*
 * Turns the rows waiting in the work table _LAVDET into lines of a document's buffer, and fills
 * that table beforehand from a board, the clipboard or a terminal file. The import settles the
 * pricing mode once, from the first row's mark, then walks the rows and treats them by kind:
 * descriptions, charge lines, miscellaneous codes and articles. Lines are added through
 * Righe_caricamento, with the lookup, pricing and completion callbacks of Documento_lavagna.
 * Righe_lavagna_pronte has to report rows before the import has anything to do. The work table is
 * emptied at the end, so a skipped row is gone as well.
 */
#include "lib/registrazioni/lavagna_documenti.h"

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "lib/registrazioni/righe_prelievo.h"
#include "platform/table/table_error.h"

#include <cmath>

namespace vorn {

namespace {

// The article of a row by any of its codes; codice becomes its own.
bool Trova_codice_lavagna(Documento_lavagna &d, QString &codice)
{
    // The search leaves d.articoli on the article it found, which is where the line's own code is
    // read from. When nothing is found codice stays as the caller passed it.
    Articolo_cercato c{.testo = codice, .articoli = &d.articoli, .artagg = d.artagg, .scegli_aggiuntivi = false};
    if (Trova_articolo(c) <= 0)
        return false;
    codice = d.articoli.GetTrimString("CODICE").toUpper();
    return true;
}

// The record whose first-index key is exactly the code padded to 20, 0 none.
uint32_t Codice_esatto_lavagna(Tabella &t, const QString &codice)
{
    // The key is cut as well as padded to 20 characters, and the field is compared again after the
    // seek, so "AB1" does not stop on "AB12". A blank code is refused before the seek, since a key
    // of spaces could match a record without a code.
    const QString chiave = codice.trimmed().toUpper().leftJustified(20, u' ', true);
    t.Refresh();
    t.SetOrder(1);
    if (codice.trimmed().isEmpty() || !t.Seek(chiave) || t.GetString("CODICE").toUpper() != chiave)
        return 0;
    return t.RecNo();
}

} // namespace

int Importa_lavagna_documento(Documento_lavagna &d)
{
    Tabella lav(QStringLiteral("_LAVDET"));
    if (!Apri_lavdet_in_attesa(lav))
        return 0;
    // ricalcolo keeps the price the document works out; terminale says that the row came from a
    // terminal or the clipboard. "//" sets both, "((" the second alone, and "XX" neither, so the
    // board's values are copied. novalori is tested first and leaves terminale false even for a
    // marked table, which is why the description rules further down look at marca again.
    bool ricalcolo = false, terminale = false;
    const QString marca = lav.Eof() ? QString() : lav.GetTrimString("CODICE");
    if (d.novalori) {
        ricalcolo = true;
    } else if (marca == u"//" && !d.solo_marca_xx) {
        ricalcolo = terminale = true;
    } else if (marca == u"((" && !d.solo_marca_xx) {
        terminale = true;
    } else if (marca != u"XX" && !d.tutte_righe) {
        ricalcolo = Chiedi_conferma(d.domanda_ricalcolo, QStringLiteral(" Import Lavagna "), 292) == ui::IDYES;
    }
    const bool solo_fornitore =
        !d.domanda_fornitore.isEmpty() &&
        Chiedi_conferma(d.domanda_fornitore, QStringLiteral(" Import Lavagna "), 292) == ui::IDYES;
    Tabella &b = d.buffer;
    d.tab_mag.Refresh();
    d.tab_mag.GoTop();
    const bool confezioni = d.confezioni && !d.tab_mag.Eof() && Campo_maiuscolo(d.tab_mag, "TIPOVORN") == u"S";
    // Copies the row's price, amount and discounts over the current line, the board's third
    // discount going to SCONTOLIST. With importo_come_prezzo, a "V" row with price 0 and amount 25
    // gets price 25; a row that has its own price keeps it.
    auto valori_lavagna = [&] {
        const double da_importo = lav.GetDouble("PREZZO") == 0 ? lav.GetDouble("IMPORTO") : 0.0;
        b.ReplaceDouble("PREZZO",
                        d.importo_come_prezzo && lav.GetTrimString("TIPO").toUpper() == u"V" && da_importo != 0
                            ? da_importo
                            : lav.GetDouble("PREZZO"));
        b.ReplaceDouble("IMPORTO", lav.GetDouble("IMPORTO"));
        b.ReplaceDouble("SCONTO1", lav.GetDouble("SCONTO1"));
        b.ReplaceDouble("SCONTO2", lav.GetDouble("SCONTO2"));
        b.ReplaceDouble("SCONTOLIST", lav.GetDouble("SCONTO3"));
    };
    // New lines looked up and priced by the document.
    Righe_caricamento righe(b, d.dati_articolo, d.importo_dettaglio);
    righe.dati_nei_totali = d.dati_nei_totali;
    d.articoli.Refresh();
    d.artvar.Refresh();
    int aggiunte = 0;
    Clessidra clessidra;
    for (lav.GoTop(); !lav.Eof(); lav.Skip(1)) {
        if (lav.GetInteger("SELEZIONA") != 1 && !d.tutte_righe)
            continue;
        Togli_messaggio_in_coda();
        // The line just added carries the mark of its origin.
        auto origine = [&] {
            if (d.campo_origine) {
                b.ReplaceDouble(d.campo_origine, 1);
                b.Commit();
            }
        };
        const QString tipo = lav.GetTrimString("TIPO").toUpper();
        // Looked up upper-cased, shown in the messages as on the board.
        const QString codice_lavagna = lav.GetTrimString("ARTICOLO");
        QString codice = codice_lavagna.toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const QString desc = lav.GetTrimString("DESC");
        QString um = lav.GetString("UM").toUpper().leftJustified(2, u' ', true);
        if (d.um_vuote.contains(um.trimmed()))
            um.clear();
        double qta = lav.GetDouble("QTA");
        const double prezzo = lav.GetDouble("PREZZO");
        QString iva = lav.GetTrimString("IVA").toUpper();
        if (!d.iva_righe_invariata)
            Codice_iva_riga(d.tab_iva, d.split_payment, d.iva_cliente, iva);
        if (tipo == u"V" && speciale == u".3") {
            if (d.descrizioni_piene && desc.isEmpty())
                continue;
            righe.Semplice(tipo, codice);
            b.ReplaceString("DESC", desc);
            righe.Registra_senza_importo();
            origine();
            ++aggiunte;
        } else if (tipo == u"V" && (speciale == u".1" || speciale == u".2" || speciale == u".5")) {
            if (!d.spese_speciali)
                continue;
            righe.Semplice(tipo, codice);
            b.ReplaceString("DESC", desc);
            b.ReplaceString("UM", um);
            b.ReplaceString("IVA", iva);
            b.ReplaceDouble(d.campo_qta, qta);
            valori_lavagna();
            if (d.completa_spesa)
                d.completa_spesa(speciale);
            righe.Registra();
            origine();
            ++aggiunte;
        } else if (tipo == u"V" && !codice.isEmpty() && speciale.isEmpty()) {
            // The row is looked up in ARTVAR before a line is added, so an unknown code leaves no
            // empty line behind. When the document re-prices, just the quantity and the
            // description come from the row; the rest stays as Nuova set it.
            const uint32_t vario =
                d.codice_esatto ? Codice_esatto_lavagna(d.artvar, codice) : Cerca_codice_prelievo(d.artvar, codice);
            if (vario == 0 || !righe.Nuova(QStringLiteral("V"), codice))
                continue; // a code not in the list is skipped silently
            b.ReplaceDouble(d.campo_qta, qta);
            b.ReplaceString("DESC", desc);
            if (!ricalcolo) {
                if (!d.um_iva_articolo) {
                    b.ReplaceString("UM", um);
                    b.ReplaceString("IVA", iva);
                }
                valori_lavagna();
            }
            righe.Registra();
            origine();
            ++aggiunte;
        } else if (tipo == u"A" && !codice.isEmpty()) {
            const QString intestazione = QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + codice_lavagna +
                                         QStringLiteral(" / ") + desc + QStringLiteral("\n\n");
            // One of three lookups is used, the strictest first. With altri_codici the call may
            // replace codice with the article's own code, so the line and the later price question
            // carry that one, while the messages built above still show the code of the board.
            const bool trovato = d.codice_esatto  ? Codice_esatto_lavagna(d.articoli, codice) != 0
                                 : d.altri_codici ? Trova_codice_lavagna(d, codice)
                                                  : Cerca_codice_prelievo(d.articoli, codice) != 0;
            if (!trovato) {
                Mostra_messaggio(intestazione +
                                 QStringLiteral("Codice inesistente in archivio Articoli.\nCodice non importato."));
                continue;
            }
            if (solo_fornitore &&
                (d.articoli.GetInteger("MMCC_FORAB") != d.mmcc || d.articoli.GetInteger("SSSS_FORAB") != d.ssss))
                continue;
            // Location and pieces per pack are taken while d.articoli still stands on the article
            // found; adding the line may move the table.
            const QString ubicazione = d.campo_note ? d.articoli.GetTrimString("UBICAZIONE") : QString();
            const double pezzi = d.articoli.GetDouble("PEZZIXCONF");
            // The quantity must be a whole number of packs. With 12 pieces per pack, 30 gives 2.5
            // packs: the message proposes 24 and 36, and the line is imported with quantity 0. 24
            // passes. The check is left out from a million packs upwards.
            if (confezioni && pezzi > 0 && qta > 0 && std::floor(qta / pezzi) < 1000000 &&
                qta / pezzi != std::floor(qta / pezzi)) {
                const double n = std::floor(qta / pezzi);
                Mostra_messaggio(intestazione + QStringLiteral("Qtà errata. DIGITARE : ") +
                                 Arrotonda_testo(0, pezzi * n) + QStringLiteral(" - ") +
                                 Arrotonda_testo(0, pezzi * (n + 1)) +
                                 QStringLiteral("\n\nIl codice verrà importato con qtà a zero."));
                qta = 0;
            }
            if (!righe.Nuova(QStringLiteral("A"), codice))
                continue;
            b.ReplaceDouble(d.campo_qta, qta);
            if (d.completa_articolo)
                d.completa_articolo();
            if (d.campo_note) {
                const QString nota = lav.GetTrimString("NOTE");
                b.ReplaceString(d.campo_note, nota.isEmpty() ? ubicazione : nota);
            }
            const bool da_terminale = marca == u"//" || marca == u"((";
            // The board's description replaces the article's unless the rows are terminal ones,
            // the document is in a translation language, or marche_sempre protects the marked
            // rows. The "||" rule comes after it, so a description after the bars wins in either
            // case.
            if (!terminale && !d.traduzione && !(d.marche_sempre && da_terminale))
                b.ReplaceString("DESC", desc);
            if (d.descrizione_barre && da_terminale && desc.startsWith(u"||"))
                b.ReplaceString("DESC", desc.mid(2, 90));
            // Three outcomes: a terminal row gives its price with the discounts set to zero, a row
            // kept with its values gives price, amount and discounts, and a re-priced line keeps
            // the document's price. In the last case the operator is asked only when that price is
            // 0 and the board has one above 0.
            if (!ricalcolo && terminale && !d.sconti_terminale) {
                b.ReplaceDouble("PREZZO", prezzo);
                for (const char *f : {"SCONTO1", "SCONTO2", "SCONTOLIST"})
                    b.ReplaceDouble(f, 0);
            } else if (!ricalcolo) {
                if (!d.um_iva_articolo) {
                    b.ReplaceString("UM", um);
                    b.ReplaceString("IVA", iva);
                }
                valori_lavagna();
            } else if (d.domanda_prezzo && b.GetDouble("PREZZO") == 0 && prezzo > 0 &&
                       Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nArticolo : ") +
                                           (codice == codice_lavagna.toUpper() ? codice_lavagna : codice) +
                                           QStringLiteral(" - ") + b.GetTrimString("DESC") + QStringLiteral("\n\n") +
                                           d.prezzo_mancante +
                                           QStringLiteral(" : non specificato\nPrezzo in Lavagna : ") +
                                           Formatta_picture(prezzo, {.picture = QStringLiteral("@ZE 999.999.999,99"),
                                                                     .decimali = d.decimali_prezzo,
                                                                     .strip = d.togli_zeri_prezzo})
                                               .trimmed() +
                                           QStringLiteral("\n\nSi vuole riportare il prezzo impostato in Lavagna ?"),
                                       QStringLiteral(" Import Lavagna "), 292) == ui::IDYES) {
                b.ReplaceDouble("PREZZO", prezzo);
            }
            righe.Registra();
            origine();
            ++aggiunte;
        }
    }
    lav.Zap();
    lav.Close();
    return aggiunte;
}

bool Righe_lavagna_pronte(int sorgente, Tabella &articoli, Tabella *artagg, Avanzamento *avanzamento, bool chiedi)
{
    if (sorgente == 0) {
        Tabella catalogo(QStringLiteral("TABM2")), lavadet(QStringLiteral("LAVADET")),
            lavoro(QStringLiteral("_LAVDET"));
        return Apri_lista_lavagna(
            {.catalogo = &catalogo, .lavadet = &lavadet, .lavoro = &lavoro, .avanzamento = avanzamento});
    }
    Tabella lavdet(QStringLiteral("_LAVDET"));
    const bool pronte = Importa_articoli_terminale({.sorgente = sorgente,
                                                    .articoli = &articoli,
                                                    .artagg = artagg,
                                                    .lavdet = &lavdet,
                                                    .chiedi = chiedi,
                                                    .avanzamento = avanzamento});
    // Closed before returning, because the import opens _LAVDET through a handle of its own.
    lavdet.Close();
    return pronte;
}

} // namespace vorn
