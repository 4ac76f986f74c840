#pragma once
// The grouped result grid of the statistics: the level columns GR1 .. GR4
// (the upper levels nested as groups, the last one the detail column shown
// first), then the form's amount columns with sums per group and overall,
// ratio footers computed from several sums of the same rows and coloured by
// their sign, summaries kept to the groups nested below a chosen level, and
// collapse/expand of every group.
//
// Column 0 (DBG_LISGR) shows the last level in use; DBG_LISGR1 .. 4 hold
// the level values the groups are made of and stay hidden.

#include "platform/ui/grid_model.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace vorn {

class Lista_selezione;
class SqlRowSet;

// The amount text of the statistics grids: "@ZE 999.999.999,99" (dots for
// thousands, two decimals, zero blank).
QString Testo_importo_statistica(double x);

class Griglia_statistica
{
public:
    struct Impostazioni
    {
        QString nome = QStringLiteral("DBG_LIS");
        QString banda_livelli = QStringLiteral("LISTA");
        int larghezza_livelli = 200;       // pixels of each level column
        std::vector<ui::GridBand> bande{}; // the bands after the levels' (band 1 on)
        std::vector<ui::GridColumn> colonne{};
        // The groups in the order of the result's rows (sorted by the
        // statement), else ascending by value.
        bool ordine_righe = false;
        // The group rows' background (invalid: the grid's per level).
        QColor colore_gruppi{};
    };
    Griglia_statistica(QWidget *parent, Impostazioni imp);
    ~Griglia_statistica();

    // An amount column in the grid's picture, summed per group and overall.
    static ui::GridColumn Importo(const char *campo, const QString &titolo, int banda,
                                  const QString &picture = QStringLiteral("@ZE 999.999.999,99"));
    // A column whose group and overall summaries come from the sums of the
    // columns named (fields), in that order; its summaries and footer take
    // the cream colour below 0 and the money green otherwise.
    static ui::GridColumn Rapporto(const char *campo, const QString &titolo, int banda, QStringList somme,
                                   std::function<double(const std::vector<double> &somme)> formula,
                                   std::function<QString(double)> testo);
    // A text column counted in the group summaries.
    static ui::GridColumn Conteggio(const char *campo, const QString &titolo, int banda, int larghezza);

    // The rows grouped by the upper levels; titoli: the captions of the
    // levels in use (1 .. 4). Every group expanded, the first row current.
    // The rows are read in place (no cell copied): righe stays unchanged
    // until the next Carica or Svuota. A result handed over is kept by the
    // grid until then.
    void Carica(const SqlRowSet &righe, const QStringList &titoli);
    void Carica(SqlRowSet &&righe, const QStringList &titoli);
    void Svuota();
    // Group summaries of a column only on the groups nested livello deep or
    // more (0 the outermost level); the overall footer stays.
    void Somme_da_livello(const QString &campo, int livello);
    // A column's caption and visibility (the yearly columns).
    void Intesta_colonna(const QString &campo, const QString &titolo, bool visibile = true);
    void Espandi();
    void Comprimi();

    ui::DataGrid *griglia() const;
    Lista_selezione &Lista() { return *m_lista; }
    int Livelli() const { return m_livelli; }

private:
    std::unique_ptr<Lista_selezione> m_lista;
    std::unique_ptr<SqlRowSet> m_righe; // a result handed over
    int m_livelli = 1;
    bool m_ordine_righe = false;
};

} // namespace vorn
