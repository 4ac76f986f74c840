/*
 * Builds the parts that several document lists have in common: column and band descriptions for
 * their grids, and print settings with shared messages. The functions keep no state, and what they
 * return belongs to the caller. Columns point to bands by index, so the band numbers given here
 * have to agree with the order set by Bande_documento. A list takes the line columns from
 * Righe_documento, may append the discounts with Sconti_righe_documento, and then adds its own
 * columns and bands after them.
 */
#include "reports/per_numero/lista_numero_base.h"

#include "selezioni/lista_selezione.h"

namespace vorn {

Lista_stampa::Impostazioni_lista Impostazioni_stampa_documenti(const QString &modello, const QString &excel,
                                                               bool margini, std::function<QByteArray()> interno)
{
    return {.modello = modello,
            .attesa = QStringLiteral(" Selezione Documenti in corso ..."),
            .vuoto = QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."),
            .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n"),
            .titolo_excel = excel,
            .margini = margini,
            .interno = std::move(interno),
            // Cleared after the designer only when there was a template.
            .designer_azzera_senza_modello = false};
}

// The caption is decoded as UTF-8 because some captions hold accented letters, such as Qtà; the
// picture is read as Latin-1, so it must stay plain ASCII or Latin-1 text.
ui::GridColumn Colonna_griglia(const QString &g, const char *campo, const char *titolo, int banda, char tipo,
                               int larghezza, const char *picture)
{
    return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
}

std::vector<ui::GridColumn> Testa_documento(const QString &g, const char *ragione_sociale)
{
    std::vector<ui::GridColumn> c{Colonna_griglia(g, "NUMERO", "numero", 0, 'N', 60, "@ZE 999999"),
                                  Colonna_griglia(g, "SEZIONALE", "sez.", 0, 'C', 35),
                                  Colonna_griglia(g, "DATA", "data", 0, 'D', 80),
                                  Colonna_griglia(g, "SIGLA", "sigla", 0, 'C', 40),
                                  Colonna_griglia(g, "STATODOC", "stato", 0, 'C', 60),
                                  Colonna_griglia(g, "CODCAUSA", "cod.", 1, 'N', 40, "@ZE 999"),
                                  Colonna_griglia(g, "DESCCAUSALE", "descrizione", 1, 'C', 180),
                                  Colonna_griglia(g, "MMCC", "mc", 2, 'N', 40, "@ZE 9999"),
                                  Colonna_griglia(g, "SSSS", "ss", 2, 'N', 40, "@ZE 9999"),
                                  Colonna_griglia(g, "RAG_SOC", ragione_sociale, 2, 'C', 220)};
    // The row count hangs on position 0, so NUMERO has to stay the first column; a column put
    // before it would take over the count.
    c[0].footerSummary = ui::Summary::Count;
    return c;
}

namespace {

// Both branches yield a numeric column. The one that drops trailing zeros takes no kind letter,
// while the other must be told 'N' explicitly.
ui::GridColumn colonnaNumero(const QString &d, const char *campo, const char *titolo, int banda, int larghezza,
                             const char *picture, bool senza_zeri)
{
    return senza_zeri
               ? Colonna_senza_zeri(d, campo, QString::fromUtf8(titolo), banda, larghezza, QString::fromLatin1(picture))
               : Colonna_griglia(d, campo, titolo, banda, 'N', larghezza, picture);
}

} // namespace

std::vector<ui::GridColumn> Righe_documento(const QString &d, bool telaio, bool larghe, bool senza_zeri)
{
    std::vector<ui::GridColumn> c{Colonna_griglia(d, "TIPO", "T", 0, 'C', 25),
                                  Colonna_griglia(d, "ARTICOLO", "Articolo", 0, 'C', 140),
                                  Colonna_griglia(d, "DESC", "Descrizione", 1, 'C', 260)};
    // The frame column goes in at index 3 and moves the later ones along: IMPORTO is at 7 without
    // it and at 8 with it. Callers who need a column by position must allow for this.
    if (telaio)
        c.push_back(Colonna_griglia(d, "TELAIO", "Telaio", 1, 'C', 150));
    c.push_back(Colonna_griglia(d, "UM", "Um", 1, 'C', 35));
    c.push_back(Colonna_griglia(d, "IVA", "Iva", 1, 'C', 35));
    // The wide picture has nine integer digits instead of eight, for both quantity and price,
    // while the column widths stay the same.
    c.push_back(
        colonnaNumero(d, "QTA", "Qtà", 1, 80, larghe ? "@ZE 999.999.999,999" : "@ZE 99.999.999,999", senza_zeri));
    c.push_back(colonnaNumero(d, "PREZZO", "Prezzo", 1, 90, larghe ? "@ZE 999.999.999,9999" : "@ZE 99.999.999,9999",
                              senza_zeri));
    // The amount is a 'C' column with no picture, so unlike quantity and price nothing here
    // formats it as a number.
    c.push_back(Colonna_griglia(d, "IMPORTO", "Importo", 1, 'C', 110));
    return c;
}

// Appends to the caller's vector, so it has to run after Righe_documento and before any columns
// meant to follow the discounts.
void Sconti_righe_documento(std::vector<ui::GridColumn> &c, const QString &d, bool listino, bool senza_zeri)
{
    c.push_back(colonnaNumero(d, "SCONTO1", "1", 2, 45, "@ZE 99,99", senza_zeri));
    c.push_back(colonnaNumero(d, "SCONTO2", "2", 2, 45, "@ZE 99,99", senza_zeri));
    if (listino)
        c.push_back(colonnaNumero(d, "SCONTOLIST", "Listino", 2, 50, "@ZE 99,99", senza_zeri));
}

// The three fixed bands take indexes 0, 1 and 2, so the first band in coda gets index 3, and the
// caller's own columns must use that number. The vector is taken by value so that its bands can be
// moved out.
std::vector<ui::GridBand> Bande_documento(std::vector<ui::GridBand> coda)
{
    std::vector<ui::GridBand> b{{QStringLiteral("Codici di Magazzino"), true},
                                {QStringLiteral(" Dettaglio Documento")},
                                {QStringLiteral("% Sconti")}};
    for (ui::GridBand &x : coda)
        b.push_back(std::move(x));
    return b;
}

} // namespace vorn
