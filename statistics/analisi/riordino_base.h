#pragma once
// The frame the reorder and urgency analyses share: the article selection
// kit, the run as one SQL chain on the form's own connection (status texts,
// no Esc question, every failure saying what failed), the grid DBG_LIS with
// its pictures and yellow cells, the urgency filter (" Seleziona/Deseleziona
// solo urgenze ") that the print and the workbook follow, the print's
// selection labels and the form's own workbook (Inizio1 and page sheets).
//
// Invariants:
//  1. With the filter on, the rows of the run are only those whose filter
//     field is above 0; off, all of them again, in the run's order.
//  2. The grid, the print and the workbook read the same rows.

#include "selezioni/lista_stampa.h"

#include "lib/statistiche/analisi/cartella_riordino.h"
#include "platform/ui/grid_model.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vorn {

class Anni_precedenti;
class Catena_sql;
class Selezione_articoli;

class Riordino_base : public Lista_stampa
{
public:
    struct Impostazioni_riordino
    {
        QString campo_filtro;   // "URGENZE" / "URGENZA1"
        QString file_excel;     // proposed in the save dialog
        QString percorso_sql{}; // the connection's folder (Area_comune_2 / Area_1)
    };
    Riordino_base(QWidget *owner, const Impostazioni &form, Impostazioni_lista lista, Impostazioni_riordino riordino);
    ~Riordino_base() override;

    void Azzera_variabili() override;
    void TB_FILTROClick();
    void TB_EXCELClick() override;
    void Image4DblClick() override;

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::ToolButton *TB_FILTRO = nullptr;
    bool Filtro_attivo() const { return m_filtro; }
    // The year of the run's end date.
    int Anno_analisi() const { return m_anno; }

    // The text of a grid cell by the field's picture: "ORD..." whole, "SCA..."
    // with two decimals and "%", PREZZO_1 four decimals (prezzo), others
    // three; trailing decimal zeros cut, zero empty.
    static QString Testo_cella(const QString &campo, double valore, bool prezzo);
    // The yellow of the urgent cells.
    static QColor Colore_urgente();
    // A column of DBG_LIS: a text, or a number by Testo_cella; giallo: the
    // cell is yellow when the row says so.
    static ui::GridColumn Colonna(const char *campo, const QString &titolo, int banda, int larghezza,
                                  bool testo = false, std::function<bool(const ui::GridRow &)> giallo = {});

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    void Istruzione(QString &, std::vector<SqlValue> &) const override {}
    void Dopo_risultato() override;
    // The grid, made once by the member.
    void Griglia_riordino(std::vector<ui::GridColumn> colonne, std::vector<ui::GridBand> bande);
    // The chain built by riempi, run on the connection; false with its
    // message shown. The rows stay in the run's row set.
    bool Esegui_catena(const std::function<bool(Catena_sql &)> &riempi);
    // "[folder/NAME]" of a table of the current work areas, "" when missing.
    static QString Sql_tabella_corrente(const QString &nome);
    // A year of AREEDIT defined twice or without its folder, left out of
    // the run, gets the year lookup's own message (a year not listed none).
    void Avvisa_anni_esclusi(const Anni_precedenti &anni);
    virtual Piano_cartella_analisi Piano_cartella() const = 0;
    // "Categoria : code/desc  " ... "Fornitore : name  " of the article panel.
    QString Testo_selezione_articoli() const;
    // A member's extra table (the return causes) opened with the others;
    // false closes the form.
    virtual bool Apri_altre(Tabella &) { return true; }

    std::unique_ptr<Tabella> m_catalogo, m_articoli, m_fornitori, m_areedit;
    int m_anno = 0;

private:
    Impostazioni_riordino m_rio;
    std::unique_ptr<SqlConnection> m_sql;
    std::unique_ptr<SqlRowSet> m_tutte; // the run's rows while the filter is on
    bool m_filtro = false;
};

} // namespace vorn
