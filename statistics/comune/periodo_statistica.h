#pragma once
// The period of a statistics run: the run window (one calendar year, start
// not after end), the same-period question, the six yearly windows (the run
// window and the five before it) and the years read, from the year boxes
// CR_ANNO_01 .. CR_ANNO_06 or from a span of the first n years.
//
// Year k (k = 1 .. 6) of a run is the year of the end date minus (k - 1).

#include <QDate>
#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QWidget;

namespace vorn {

struct Finestra_date
{
    QDate inizio, fine;
};

// The run window's checks in the order of the forms; an empty message when
// it is sound. campo: 0 the start date field, 1 the end date field.
struct Esito_periodo
{
    QString messaggio;
    int campo = 0;
    bool ok() const { return messaggio.isEmpty(); }
};
Esito_periodo Controlla_periodo(const Finestra_date &f);

// The window is not a whole year (does not run 01.01 .. 31.12).
bool Periodo_parziale(const Finestra_date &f);
// The question asked for a partial window (Yes: earlier years take the same
// days), and its caption.
QString Domanda_stesso_periodo();
QString Titolo_stesso_periodo();

// The date j years earlier; a 29 February becomes 28 February.
QDate Anni_prima(const QDate &d, int j);

// Window 0 is the run window; window j (1 .. 5) the same days j years
// earlier with stesso_periodo, else the whole year (year of the end - j).
std::array<Finestra_date, 6> Finestre_annuali(const Finestra_date &f, bool stesso_periodo);

// The years read, year 1 first: those whose box is ticked (none ticked: year
// 1 alone, and the first box is ticked).
std::vector<int> Anni_letti(int anno_elaborazione, std::array<bool, 6> &caselle);
// The span of the first n years (1 .. 6) down from the run year.
std::vector<int> Anni_intervallo(int anno_elaborazione, int n);

// The six year boxes CR_ANNO_01 .. CR_ANNO_06 of a selection page.
class Caselle_anni
{
public:
    explicit Caselle_anni(QWidget *pagina);
    // The captions: the working year down to the working year - 5.
    void Intesta(int anno_lavoro);
    // The years read (ticks the first box when none is ticked).
    std::vector<int> Anni(int anno_elaborazione);
    std::array<bool, 6> Spunte() const;
    std::array<QCheckBox *, 6> caselle{};
};

} // namespace vorn
