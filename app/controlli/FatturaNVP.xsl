<?xml version="1.0" encoding="UTF-8"?>
<!-- The fuller view of an electronic invoice: the view of FatturaNV.xsl with
     the line codes and discounts, the lines' management data, the fiscal
     representative and the attachments. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:import href="FatturaNV.xsl"/>
  <xsl:param name="completo" select="1"/>
</xsl:stylesheet>
