#pragma once
// The rows of _LAVDET (a board, the clipboard or a terminal file) turned into
// lines of a customer or supplier document (ImportaLavagna). The first row's
// board code decides the prices: "//" re-priced by the document, "((" the
// row's price with no discounts, "XX" the row's values, any other the
// user's answer; the customer's NOVALORI option always re-prices. A supplier
// document may take only the articles of its supplier.

#include <QString>
#include <QStringList>

#include <functional>

namespace vorn {

class Avanzamento;
class Tabella;

struct Documento_lavagna
{
    Documento_lavagna(Tabella &b, Tabella &art, Tabella &var, Tabella &iva, Tabella &mag)
        : buffer(b), articoli(art), artvar(var), tab_iva(iva), tab_mag(mag)
    {
    }
    Tabella &buffer, &articoli, &artvar, &tab_iva, &tab_mag;
    const char *campo_qta = "QTA"; // QTAORD in orders
    int split_payment = 0;
    QString iva_cliente;
    bool novalori = false;
    // Descriptions in a translation language: an article line keeps the
    // one its article lookup gave.
    bool traduzione = false;
    // Terminal and clipboard rows ("//", "((") keep the article's
    // description also when NOVALORI re-prices them (the invoice).
    bool marche_sempre = false;
    // The document's article lookup and pricing of the buffer's current
    // line; its running totals ('+' in, '-' out).
    std::function<bool()> dati_articolo;
    std::function<void(char)> importo_dettaglio;
    // Optional: an article line once its quantity is set (availability,
    // packages, weight); a ".1", ".2" or ".5" charge line (its account).
    std::function<void()> completa_articolo;
    std::function<void(const QString &speciale)> completa_spesa;

    // The question of a board of another code: Yes re-prices.
    QString domanda_ricalcolo = QStringLiteral("ATTENZIONE !\n\nSi vogliono ricalcolare in base alla tipologia del "
                                               "movimento ed al\nlistino applicato il Prezzo e gli Sconti ?");
    // The board's price in the re-pricing question: its decimals, the zero
    // ones dropped (false: as the picture "@ZE 999.999.999,99" shows it).
    int decimali_prezzo = 4;
    bool togli_zeri_prezzo = true;
    // What the re-pricing question calls a price the document did not find.
    QString prezzo_mancante = QStringLiteral("Prezzo in base al Listino");
    // Asked after the re-pricing question when given: Yes takes only the
    // articles whose usual supplier (MMCC_FORAB, SSSS_FORAB) is mmcc/ssss,
    // the others are skipped without a word.
    QString domanda_fornitore;
    int mmcc = 0, ssss = 0;
    // campo_note: the row's note, else the article's location (UBICAZIONE).
    const char *campo_note = nullptr;
    // Terminal and clipboard rows whose description begins "||" give the
    // line the text after the bars (at most 90 characters).
    bool descrizione_barre = false;
    // The pack check of TAB_MAG TIPOVORN "S" on article quantities.
    bool confezioni = true;
    // dati_articolo already puts the filled line into the running totals
    // (the line is taken out before the row's values overwrite it).
    bool dati_nei_totali = true;
    // Units of the rows emptied on import (the workshop: "SM", "OM", "IM";
    // supplier documents: "IM").
    QStringList um_vuote;
    // Articles found also by barcode, substitute, supplier and additional
    // codes (silently); the line carries the article's own code.
    bool altri_codici = false;
    Tabella *artagg = nullptr;

    // The counter sale's import (the defaults are the other documents'):
    // every row whatever its mark, with no question (a board of another
    // code keeps the row's values);
    bool tutte_righe = false;
    // the ".1", ".2" and ".5" charge rows imported (false: skipped);
    bool spese_speciali = true;
    // "((" rows keep their discounts too (false: discounts 0);
    bool sconti_terminale = false;
    // no question when the document finds no price for a board row's article;
    bool domanda_prezzo = true;
    // a miscellaneous row without price takes its amount as the price;
    bool importo_come_prezzo = false;
    // a ".3" row without description is skipped;
    bool descrizioni_piene = false;
    // the field set to 1 on each line the import adds (SELAVAGNA).
    const char *campo_origine = nullptr;

    // The contract's import: only "XX" is a known mark (any other asks);
    bool solo_marca_xx = false;
    // the rows' VAT codes taken as they stand, and only on charge rows;
    bool iva_righe_invariata = false;
    // rows kept with their values leave the line's unit and VAT code alone;
    bool um_iva_articolo = false;
    // articles and miscellaneous codes only by their exact code.
    bool codice_esatto = false;
};

// The number of lines added; 0 when _LAVDET is missing. _LAVDET is emptied.
int Importa_lavagna_documento(Documento_lavagna &d);

// Fills _LAVDET from sorgente: 0 a board the user chooses (Ctrl+I), 1 the
// clipboard (Ctrl+W), 2 the terminal's file (Ctrl+F). True when rows are
// ready for the import. chiedi: the confirmation question of the clipboard
// and the file.
bool Righe_lavagna_pronte(int sorgente, Tabella &articoli, Tabella *artagg, Avanzamento *avanzamento,
                          bool chiedi = true);

} // namespace vorn
