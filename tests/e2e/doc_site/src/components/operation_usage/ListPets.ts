export default JSON.parse('["resource_Pet"]') as string[];
