#pragma once
// The pieces the built-in production layouts share, joined at compile time
// so each layout stays one constant text.

#include <array>
#include <cstddef>

namespace vorn::pezzi_layout {

// The texts one after another, with one terminating NUL.
template <std::size_t... N> consteval auto Unisci(const char (&...testi)[N])
{
    std::array<char, (N + ...) - sizeof...(N) + 1> r{};
    std::size_t k = 0;
    const auto copia = [&](const char *t, std::size_t n) {
        for (std::size_t i = 0; i + 1 < n; ++i)
            r[k++] = t[i];
    };
    (copia(testi, N), ...);
    return r;
}

// A4 landscape and the company's pipeline.
inline constexpr char kPagina_ditta[] =
    R"RTM( <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
)RTM";

// The company's block at the top left and the page number at the right.
inline constexpr char kCampi_ditta[] =
    R"RTM(  <field name="DB_DI_RAGIONE" x="0" y="0" w="160" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="160" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="160" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="15" w="160" h="4.5" expression="&quot;P.IVA &quot; + PP_DITTA.DI_PARTITA"/>
  <sysvar name="SV_PAGINA" x="227" y="0" w="50" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
)RTM";

// The heading and three selection lines under a title at y 16.
inline constexpr char kRighe_intestazione[] =
    R"RTM(  <label name="LBS_INTESTAZIONE" x="0" y="22" w="277" h="4" align="center">
   <text></text>
  </label>
  <label name="LBS_INTE1" x="0" y="26" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE2" x="0" y="30" w="277" h="4">
   <text></text>
  </label>
  <label name="LBS_INTE3" x="0" y="34" w="277" h="4">
   <text></text>
  </label>
)RTM";

// Grouping by the usual supplier when the report's tag is 3: the break
// is the text a hidden label would hold, so the printed pages are the same.
inline constexpr char kGruppo_fornitore[] =
    R"RTM( <group name="GR_FORNITORE" breakOn="IIF(REPORT.TAG = 3, STR(PP_STAMPA.MMCC_FORAB, 4) + STR(PP_STAMPA.SSSS_FORAB, 4) + UPPER(PP_STAMPA.RAG_SOC), &quot;ARTICOLO&quot;)"/>
)RTM";

inline constexpr char kTestata_fornitore[] =
    R"RTM( <band kind="groupHeader" height="7" group="GR_FORNITORE" visibleRule="REPORT.TAG &gt; 2">
  <field name="GRUPPOROTTURA" x="0" y="1" w="200" h="4.5" bold="1" expression="LTRIM(STR(PP_STAMPA.MMCC_FORAB)) + &quot;/&quot; + LTRIM(STR(PP_STAMPA.SSSS_FORAB)) + &quot; &quot; + TRIM(PP_STAMPA.RAG_SOC)"/>
 </band>
)RTM";

// The supplier group's closing line, and the end of the layout.
inline constexpr char kPiede_fornitore[] =
    R"RTM( <band kind="groupFooter" height="3" group="GR_FORNITORE" visibleRule="REPORT.TAG &gt; 2">
  <line name="LN_FORNITORE" x="0" y="1" w="277" h="0.2"/>
 </band>
</report>
)RTM";

} // namespace vorn::pezzi_layout
