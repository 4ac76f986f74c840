/*
 * Keeps a stack of the sessions in use and hands out the last one as the current session.
 * Sessione_in_uso adds its session when built and takes that entry out when destroyed. The stack
 * holds plain pointers and owns nothing, so a session must outlive the object that put it in use.
 */
#include "lib/archivi/sessione.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <vector>

namespace vorn {

namespace {

// Sessions in use, the current one last. Never destroyed, so a static
// object's destructor that still reads the session finds a clear stop
// rather than a dead vector.
std::vector<Sessione *> &inUso()
{
    // Built at the first call, so static objects of other files can use it whatever the order of
    // their construction.
    static auto *v = new std::vector<Sessione *>;
    return *v;
}

} // namespace

Sessione &Sessione_corrente()
{
    const std::vector<Sessione *> &v = inUso();
    // qFatal ends the program, so back() is not reached on an empty vector.
    if (v.empty())
        qFatal("Sessione_corrente: no session in use (main, or the test's fixture, puts one in use)");
    return *v.back();
}

bool Sessione_in_corso()
{
    return !inUso().empty();
}

Sessione_in_uso::Sessione_in_uso(Sessione &sessione) : m_sessione(&sessione)
{
    inUso().push_back(m_sessione);
}

Sessione_in_uso::~Sessione_in_uso()
{
    std::vector<Sessione *> &v = inUso();
    // The search runs from the end, so a session put in use twice loses its latest entry first.
    // With A then B in use, the end of A's object erases A and leaves B current;
    // std::next(it).base() is the forward iterator to the element that it names.
    const auto it = std::find(v.rbegin(), v.rend(), m_sessione);
    if (it != v.rend())
        v.erase(std::next(it).base());
}

void Sessione::Imposta_aree_lavoro(const Aree_lavoro &a)
{
    Area_dati = Cartella_senza_separatore(a.dati);
    Area_comune_1 = Cartella_senza_separatore(a.comune1);
    Area_comune_2 = Cartella_senza_separatore(a.comune2);
    Area_comune_server = Cartella_senza_separatore(a.comuneServer);
    Area_ridotta = Cartella_senza_separatore(a.ridotta);
    Area_copie = Cartella_senza_separatore(a.copie);
    Area_modelli = Cartella_senza_separatore(a.modelli);
    Area_immagini = Cartella_senza_separatore(a.immagini);
    Area_ordini = Cartella_senza_separatore(a.ordini);
    Area_agenti = Cartella_senza_separatore(a.agenti);
    Area_xmlpdf = Cartella_senza_separatore(a.xmlpdf);
}

void Sessione::Imposta_area_corrente(const QString &area_anno, const QString &area_ditta)
{
    // Two empty texts leave both areas empty, which readers take as no company chosen.
    Area_1 = Cartella_senza_separatore(area_anno);
    Area_2 = Cartella_senza_separatore(area_ditta);
}

QString Cartella_senza_separatore(const QString &cartella)
{
    QString c = cartella.trimmed();
    // A root ("/" or "C:\") keeps its only separator.
    while (c.size() > 1 && (c.endsWith(QLatin1Char('/')) || c.endsWith(QLatin1Char('\\'))) &&
           !(c.size() == 3 && c.at(1) == QLatin1Char(':')))
        c.chop(1);
    return c;
}

QString Cartella_programma_predefinita()
{
    const QString home = qEnvironmentVariable("VORN_HOME");
    if (!home.trimmed().isEmpty())
        return Cartella_senza_separatore(home);
    return Cartella_senza_separatore(QCoreApplication::applicationDirPath());
}

} // namespace vorn
