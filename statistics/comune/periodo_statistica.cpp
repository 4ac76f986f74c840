/*
 * Checks a run's date window and derives the years and yearly windows compared with it.
 * Controlla_periodo comes first: the other functions take the year from the end date and rely on
 * both dates sharing it. Finestre_annuali then builds six windows, shifting days through
 * Anni_prima when the same period is wanted. Caselle_anni holds the tick boxes and leaves the
 * choice of years to Anni_letti, which works on plain flags.
 */
#include "statistics/comune/periodo_statistica.h"

#include <QCheckBox>

#include <algorithm>

namespace vorn {

Esito_periodo Controlla_periodo(const Finestra_date &f)
{
    if (!f.inizio.isValid())
        return {QStringLiteral("ATTENZIONE !\n\nSelezionare la data iniziale."), 0};
    if (!f.fine.isValid())
        return {QStringLiteral("ATTENZIONE !\n\nSelezionare la data finale."), 1};
    // Compared before the order, so 31.12.2024 to 01.01.2023 gets the message about different
    // years.
    if (f.inizio.year() != f.fine.year())
        return {
            QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare date in anni diversi."),
            0};
    if (f.inizio > f.fine)
        return {QStringLiteral("ATTENZIONE !\n\nSelezione date errata.\n\nImpossibile selezionare la data iniziale "
                               "maggiore della data finale."),
                0};
    return {};
}

bool Periodo_parziale(const Finestra_date &f)
{
    return !(f.inizio.month() == 1 && f.inizio.day() == 1 && f.fine.month() == 12 && f.fine.day() == 31);
}

QString Domanda_stesso_periodo()
{
    return QStringLiteral("ATTENZIONE !\n\nPer l'esercizio corrente è stato selezionato un periodo di date.\n\nPer gli "
                          "esercizi precedenti si vuole considerare lo stesso periodo ?");
}

QString Titolo_stesso_periodo()
{
    return QStringLiteral(" Selezione ");
}

QDate Anni_prima(const QDate &d, int j)
{
    if (!d.isValid())
        return {};
    const int anno = d.year() - j;
    int giorno = d.day();
    // QDate(2023, 2, 29) would be invalid. With 29.02.2024, j = 1 gives 28.02.2023 and j = 4 keeps
    // 29.02.2020.
    if (d.month() == 2 && giorno == 29 && !QDate::isLeapYear(anno))
        giorno = 28;
    return QDate(anno, d.month(), giorno);
}

std::array<Finestra_date, 6> Finestre_annuali(const Finestra_date &f, bool stesso_periodo)
{
    std::array<Finestra_date, 6> w;
    w[0] = f;
    const int anno = f.fine.year();
    for (int j = 1; j < 6; ++j)
        w[size_t(j)] = stesso_periodo ? Finestra_date{Anni_prima(f.inizio, j), Anni_prima(f.fine, j)}
                                      : Finestra_date{QDate(anno - j, 1, 1), QDate(anno - j, 12, 31)};
    return w;
}

// caselle is also an output: with no flag set, flag 0 is raised for the caller. For 2024 with
// flags 0 and 2 the result is 2024, 2022.
std::vector<int> Anni_letti(int anno_elaborazione, std::array<bool, 6> &caselle)
{
    bool una = false;
    for (bool c : caselle)
        una = una || c;
    if (!una)
        caselle[0] = true;
    std::vector<int> anni;
    for (int k = 0; k < 6; ++k)
        if (caselle[size_t(k)])
            anni.push_back(anno_elaborazione - k);
    return anni;
}

std::vector<int> Anni_intervallo(int anno_elaborazione, int n)
{
    std::vector<int> anni;
    // An n outside the range is pulled in: 0 reads one year, 9 reads six.
    for (int k = 0; k < std::clamp(n, 1, 6); ++k)
        anni.push_back(anno_elaborazione - k);
    return anni;
}

Caselle_anni::Caselle_anni(QWidget *pagina)
{
    for (int k = 0; k < 6; ++k) {
        caselle[size_t(k)] = new QCheckBox(pagina);
        caselle[size_t(k)]->setObjectName(QStringLiteral("CR_ANNO_%1").arg(k + 1, 2, 10, QLatin1Char('0')));
        caselle[size_t(k)]->setChecked(true);
    }
}

void Caselle_anni::Intesta(int anno_lavoro)
{
    for (int k = 0; k < 6; ++k)
        caselle[size_t(k)]->setText(QString::number(anno_lavoro - k));
}

std::array<bool, 6> Caselle_anni::Spunte() const
{
    std::array<bool, 6> s{};
    for (int k = 0; k < 6; ++k)
        s[size_t(k)] = caselle[size_t(k)]->isChecked();
    return s;
}

std::vector<int> Caselle_anni::Anni(int anno_elaborazione)
{
    std::array<bool, 6> s = Spunte();
    std::vector<int> anni = Anni_letti(anno_elaborazione, s);
    // Box 0 is the one flag Anni_letti can change, so no other box is written back.
    caselle[0]->setChecked(s[0]);
    return anni;
}

} // namespace vorn
