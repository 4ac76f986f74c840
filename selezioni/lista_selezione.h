#pragma once
// The result grid of the list forms of the selection frame: the rows held
// in memory, grouped (by the form or by dragging a heading), with sum,
// average and computed footers per group and overall, in the frame's
// colours (money green sums, cream ratios); the rows as a report pipeline,
// and the heading labels and company pipeline of every list print.

#include "platform/ui/grid_model.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace vorn {

class SqlRowSet;
class Tabella;
struct XValue;

namespace report {
class MemoryPipeline;
class Pipeline;
class Report;
} // namespace report

// The frame's footer colours.
QColor Colore_piede_somma();    // 192, 220, 192
QColor Colore_piede_rapporto(); // 255, 251, 240

// "#,0.00;-#,0.00; ": thousands and two decimals (quantities three), zero
// blank.
QString Testo_somma(double x, int decimali = 2);

// A column of a list grid; N columns with a picture are formatted by it
// ("@ZE 999.999,99": decimals from the comma).
ui::GridColumn Colonna_lista(const QString &griglia, const char *campo, const QString &titolo, int banda, char tipo,
                             int larghezza, const QString &picture = {});
// A sum footer, per group too, in money green bold.
// A numeric column whose picture drops the trailing zero decimals.
ui::GridColumn Colonna_senza_zeri(const QString &griglia, const char *campo, const QString &titolo, int banda,
                                  int larghezza, const QString &picture);
void Piede_somma(ui::GridColumn &c);
// The same in the format "#,0.00": a zero total reads 0,00.
void Piede_somma_con_zero(ui::GridColumn &c);

// "Periodo dal <da> al <a>", "Periodo dal <da>", "Periodo fino al <a>", ""
// (the word is the caller's: "Periodo", "Numero", "Documenti" ...).
QString Testo_intervallo(const QString &parola, const QString &da, const QString &a);
QString Testo_periodo(const QDate &dal, const QDate &al);

class Lista_selezione
{
public:
    Lista_selezione(QWidget *parent, const QString &nome, std::vector<ui::GridColumn> colonne,
                    std::vector<ui::GridBand> bande);
    ~Lista_selezione();

    ui::DataGrid *griglia = nullptr;
    ui::RowsetModel &Righe() { return *m_righe; }
    // The cells of the columns that are not read-only take typed values
    // (through the RowsetModel's hooks).
    void Rendi_modificabile();
    // Each group ends with a footer row of its sums, in this colour.
    void Piedi_gruppo(const QColor &colore);
    int Colonna(const QString &campo) const;

    // The rows, grouped by these columns (every group expanded), on the
    // first row.
    void Carica(std::vector<ui::RowsetModel::Row> righe, const std::vector<int> &gruppi = {});
    // The rows of a result, each column read by its field and type.
    void Carica(const SqlRowSet &righe, const std::vector<int> &gruppi = {});
    // The same read in place from the result, which the caller keeps
    // unchanged until the next load or Svuota (no cell copied; read-only).
    // ordine_righe: the rows come grouped, the groups kept in their order
    // (else ascending by value).
    void Mostra(const SqlRowSet &righe, const std::vector<int> &gruppi = {}, bool ordine_righe = false);
    void Mostra(SqlRowSet &&, const std::vector<int> & = {}, bool = false) = delete;
    // The records of a work table in its current order, each column read by
    // its field and type (the row's identity its record number); prendi
    // chooses the records (all when empty).
    void Carica(Tabella &tabella, const std::vector<int> &gruppi = {}, const std::function<bool()> &prendi = {});
    void Svuota();
    // Back on the first row, its first column, scrolled to the top and
    // focused (after a print from the list).
    void Al_primo();
    // The cells of one column in a colour of their own, the others plain
    // (-1: every column plain); shown at the next load.
    void Colora_colonna(int colonna, const QColor &colore);
    // A column changed in both models (caption, field, look); shown at the
    // next load.
    void Modifica_colonna(int colonna, const std::function<void(ui::GridColumn &)> &modifica);
    ui::GroupModel &Gruppi() { return *m_gruppi; }
    // The rows as the grid's columns (fields), in their order.
    std::unique_ptr<report::MemoryPipeline> Pipeline(const QString &nome) const;

private:
    void Vai_al_primo();
    void Carica_ordinate(std::vector<ui::RowsetModel::Row> righe, const std::vector<int> &gruppi);
    std::unique_ptr<ui::RowsetModel> m_righe;
    std::unique_ptr<ui::GroupModel> m_gruppi;
};

// A list print: the labels given (each only when the template has it), the
// company record as PP_DITTA, the rows; the workstation's margins when
// margini; into the PDF file pdf instead of the preview when given. False
// when nothing printed (the error shown).
bool Stampa_lista(report::Report &r, report::Pipeline &righe, Tabella &ditta,
                  const std::vector<std::pair<QString, QString>> &etichette, bool margini, const QString &pdf = {});

// The report designer on a list's template with the company record, the
// rows (none before a run) and, when given, the bank account (PP_BANCA, its
// record or the first); modal.
void Disegna_lista(report::Report &r, report::Pipeline *righe, Tabella &ditta, Tabella *banche = nullptr,
                   uint32_t conto = 0);
// The same designer left open beside the form: the company record and the
// pipelines given stay attached while it is open and go with it.
void Disegna_lista_aperta(report::Report &r, std::vector<std::unique_ptr<report::Pipeline>> righe, Tabella &ditta);
// The button on the selection page that opens the designer ("...").
ui::ToolButton *Pulsante_modello(QWidget *pagina, const char *nome, const QString &suggerimento);
// The year of a selection page on a spin box (dxSE_ANNO): the arrows only,
// no typing.
QSpinBox *Spin_anno(QWidget *pagina);
// A code field after its lookup (esito > 0: found): the code found and its
// description shown, else both cleared, the focus on the field after a
// list; false when a typed code was not found (the caller opens the list).
bool Mostra_codice_cercato(int esito, bool lista, QLineEdit *campo, QLabel *descrizione, const QString &trovato,
                           const QString &testo);

// The current record of a work table for a print, one value per field
// (numbers, dates, logicals, trimmed texts).
std::vector<XValue> Valori_record_stampa(const Tabella &t);
// A column of a print's rows worked out from the current record.
struct Colonna_calcolata
{
    QString nome;
    std::function<XValue()> valore;
};
// The rows of a work table for a print as PP_STAMPA (or nome), every field
// a column and then the calculated ones, from its first record in its
// order; prendi chooses the rows (all when empty).
std::unique_ptr<report::MemoryPipeline> Righe_tabella_stampa(Tabella &t, const std::function<bool()> &prendi,
                                                             const QString &nome = QStringLiteral("PP_STAMPA"),
                                                             const std::vector<Colonna_calcolata> &calcolate = {});

} // namespace vorn
